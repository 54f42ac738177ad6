#include "content/GameContent.h"

#include <algorithm>
#include <cctype>

#include "content/levels/LevelScenes.h"
#include "content/menus/GarageScene.h"
#include "content/menus/LevelSelectionScene.h"
#include "content/menus/MenuScene.h"
#include "engine/runtime/Engine.h"
#include "game/core/GameEnums.h"
#include "game/core/SceneNames.h"

namespace content {

void registerAll(engine::Engine& engine) {
    registerLoadingScene(engine);
    registerLevelScenes(engine);
    registerGarageScene(engine);
    registerLevelSelectionScene(engine);
    registerMenuScene(engine);
}

// The game opens on the loading page, which carries the progress store and
// opens the scene the run asks for first.
std::string startScene() { return kLoadingSceneName; }

void prepareToOpen(const std::string& scene) {
    const std::string prefix = SceneNames::Scene::LevelPrefix;
    if (scene.size() <= prefix.size() || scene.compare(0, prefix.size(), prefix) != 0) return;
    const std::string digits = scene.substr(prefix.size());
    if (digits.size() > 6 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return;
    GameEnums::iCurrentLevel = std::stoi(digits);
    GameEnums::sSceneToBeLoaded = scene;
}

}  // namespace content
