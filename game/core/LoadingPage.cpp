#include "game/core/LoadingPage.h"

#include "engine/runtime/Engine.h"
#include "game/core/GameEnums.h"

const engine::MethodTable& LoadingPage::methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::of<LoadingPage>().method("ieRequestToLoadNextScene", &LoadingPage::ieRequestToLoadNextScene);
    return table;
}

void LoadingPage::ieRequestToLoadNextScene() {
    if (GameEnums::sSceneToBeLoaded.empty()) return;
    // An unknown name is logged by the engine and the loading page stays.
    engine::Engine::current().loadScene(GameEnums::sSceneToBeLoaded);
}
