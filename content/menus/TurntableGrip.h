#pragma once
// An invisible screen area over a display model that hands the pointer's
// press and release on to the model's turntable (its onPointerDown and
// onPointerUp), so a finger or the mouse can grab the model where it is
// drawn. The area sits under the menu's buttons, which take their own presses.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"

namespace content {

class TurntableGrip : public engine::Component, public engine::PointerHandler {
public:
    engine::Ref<engine::Component> turntable;  // the model's RotateSubamrine or RSubmarine

    void onUiPointerDown(const engine::PointerEvent&) override;
    void onUiPointerUp(const engine::PointerEvent&, bool canceled) override;
};

}  // namespace content
