#pragma once
// The page of the "Loading" scene: opens the scene whose name the menus left
// in GameEnums::sSceneToBeLoaded. The scene's content decides when to call it.

#include "engine/core/Component.h"

class LoadingPage : public engine::Component {
public:
    const engine::MethodTable& methods() const override;
    void ieRequestToLoadNextScene();
};
