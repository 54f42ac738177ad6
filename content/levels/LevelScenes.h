#pragma once
// The level scenes, "Level1" to "Level20" and any further level a designer's
// folder adds, each built by one generic loader from its level file, and the
// "Loading" scene that opens them.

#include <string>
#include <vector>

#include "game/core/SceneNames.h"
#include "game/player/SubmarineMovement.h"

namespace engine {
class Engine;
class FieldCatalog;
}  // namespace engine

namespace content {

inline constexpr const char* kLoadingSceneName = SceneNames::Scene::Loading;
// Seconds the loading page holds on its way into a level, with the level's
// title and brief on it, before the level builds.
inline constexpr double kLevelBriefSeconds = 2.0;
// The game's levels; the level selection offers these.
inline constexpr int kShippedLevelCount = 20;
// Where the water surface is drawn: where the submarine's climb stops.
inline constexpr float kSurfaceHeight = SubmarineMovement::kSurfaceHeight;

// Registers the level templates and one scene a level file. Every file is
// read and checked here; a bad one throws LevelFileError naming the file,
// the entry and the field.
void registerLevelScenes(engine::Engine& engine);
void registerLoadingScene(engine::Engine& engine);
std::string levelSceneName(int level);
// Level n's title as its file gave it when the level scenes were registered;
// empty for a level without a file. Kept so the menus need not read the files again.
const std::string& levelTitle(int level);
// Level n's one-line brief (what to do, what to watch for), kept the same way.
const std::string& levelBrief(int level);
// The level a scene name opens ("Level12" gives 12), or 0 for a scene that is no level.
int levelOfScene(const std::string& sceneName);
// The field tables level files may use.
const engine::FieldCatalog& levelFields();

}  // namespace content
