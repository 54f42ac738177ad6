#pragma once
// The twenty level scenes, "Level1" to "Level20", built by one level builder
// from the level table, and the "Loading" scene that opens them.

#include <string>

#include "game/player/SubmarineMovement.h"

namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* kLoadingSceneName = "Loading";
// Where the water surface is drawn: where the submarine's climb stops.
inline constexpr float kSurfaceHeight = SubmarineMovement::kSurfaceHeight;

void registerLevelScenes(engine::Engine& engine);
void registerLoadingScene(engine::Engine& engine);
std::string levelSceneName(int level);

}  // namespace content
