#pragma once
// Lets one level hang its own reactions on the controls of the HUD that every
// level shares, without touching the shared HUD: taking the joystick, letting
// go of the throttle, pressing the machine gun and clicking the missile
// button each run the calls the level file binds here. Steering with the keys
// or a gamepad (each time it starts from rest) counts as taking the joystick,
// and letting go of the throttle's keys as letting go of the throttle. When the level
// starts, it also calls the named methods of the player's submarine (the
// object tagged "Player"), as an animation event at the start would.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiEvent.h"

namespace content {

class ControlHooks : public engine::Component {
public:
    // Switched on when the level is built: the level's own layer of the HUD.
    engine::Ref<engine::GameObject> showAtStart;
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<engine::Scrollbar> throttle;
    engine::Ref<engine::Button> machineGun;
    engine::Ref<engine::Button> missile;
    engine::UiEvent<> onJoystickPress;
    engine::UiEvent<> onThrottleRelease;
    engine::UiEvent<> onMachineGunPress;
    engine::UiEvent<> onMissileClick;
    // Methods of the player's submarine called when the level starts: its
    // help chain and its throttle hint; empty calls nothing.
    std::string playerHelp;
    std::string playerHint;

    // Below this, on both steering axes, the boat is not being steered.
    static constexpr float kSteeringRest = 0.2f;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

private:
    bool steering_ = false;
    int joystickListener_ = 0, throttleListener_ = 0, machineGunListener_ = 0, missileListener_ = 0;
};

}  // namespace content
