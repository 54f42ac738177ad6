#include "content/GameContent.h"

#include "content/levels/LevelScenes.h"
#include "engine/runtime/Engine.h"

namespace content {

void registerAll(engine::Engine& engine) {
    registerLoadingScene(engine);
    registerLevelScenes(engine);
}

// The game opens on the loading page, which carries the progress store and
// opens the scene the run asks for first.
std::string startScene() { return kLoadingSceneName; }

}  // namespace content
