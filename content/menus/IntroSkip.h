#pragma once
// Lets a player cut the title screen's intro short: while the menu is still
// hidden, the first tap, click or key runs the intro's animations to their
// ends at once (their closing events fire, so the boat stops on its mark)
// and puts the camera on the menu's view, which shows the menu.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Animator.h"
#include "game/menus/TankSelectionCameraScript.h"

namespace content {

class IntroSkip : public engine::Component {
public:
    std::vector<engine::Ref<engine::Animator>> intro;  // played out to their last frame
    engine::Ref<TankSelectionCameraScript> camera;     // its menu view ends the intro
    engine::Ref<engine::GameObject> menu;              // shown: the intro is over

    void update() override;
    void Skip();
};

}  // namespace content
