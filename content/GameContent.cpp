#include "content/GameContent.h"

#include "content/demo/HarbourScene.h"
#include "content/testscenes/TestScenes.h"
#include "engine/runtime/Engine.h"

namespace content {

void registerAll(engine::Engine& engine) {
    registerHarbourScene(engine);
    registerTestScenes(engine);
}

std::string startScene() { return kHarbourSceneName; }

}  // namespace content
