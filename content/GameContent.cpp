#include "content/GameContent.h"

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
    const int level = levelOfScene(scene);
    if (level == 0) return;
    GameEnums::iCurrentLevel = level;
    GameEnums::sSceneToBeLoaded = scene;
}

}  // namespace content
