/*
 * Passes widget events, steering input and throttle keys on to the level's own events. awake adds
 * the listeners and keeps their ids, which onDestroy uses to remove them, while update watches the
 * axes and keys each frame. Both paths invoke the same events, so a level binds its calls once for
 * touch and keys alike.
 */
#include "content/common/ControlHooks.h"

#include <cmath>

#include "engine/core/FieldTable.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Throttle.h"
#include "engine/core/World.h"
#include "engine/ui/CallField.h"
#include "game/core/SceneNames.h"

namespace content {

void ControlHooks::awake() {
    if (auto* layer = showAtStart.get()) layer->setActive(true);
    // Each listener relays through this component, so a destroyed level leaves
    // nothing behind on the widgets.
    engine::Ref<ControlHooks> self(this);
    // Takes a pointer to one of the event members and returns a callback that looks the component
    // up again when it fires; once the component is gone, the callback does nothing.
    auto relay = [self](engine::UiEvent<> ControlHooks::*event) {
        return [self, event] {
            if (ControlHooks* hooks = self.get()) (hooks->*event).invoke();
        };
    };
    if (auto* w = joystick.get()) joystickListener_ = w->onPointerDown.addListener(relay(&ControlHooks::onJoystickPress));
    if (auto* w = throttle.get()) throttleListener_ = w->onPointerUp.addListener(relay(&ControlHooks::onThrottleRelease));
    if (auto* w = machineGun.get())
        machineGunListener_ = w->onPointerDown.addListener(relay(&ControlHooks::onMachineGunPress));
    if (auto* w = missile.get()) missileListener_ = w->onClick.addListener(relay(&ControlHooks::onMissileClick));
}

void ControlHooks::start() {
    engine::GameObject* player = world().findWithTag(SceneNames::Tag::Player);
    if (!player) return;
    for (const std::string* method : {&playerHelp, &playerHint})
        if (!method->empty()) player->sendMessage(*method);
}

void ControlHooks::update() {
    const engine::Input& in = engine::Engine::current().input();
    const bool steering = std::abs(in.getAxis("Horizontal")) > kSteeringRest ||
                          std::abs(in.getAxis("Vertical")) > kSteeringRest;
    const engine::Joystick* stick = joystick.get();
    const bool byStick = stick && stick->value() != glm::vec2(0.0f);  // the stick's press has spoken already
    // Fires on the change from rest to steering: an axis going 0, 0.5, 0.5 fires once, and both
    // axes must drop to 0.2 or less before it can fire again.
    if (steering && !steering_ && !byStick) onJoystickPress.invoke();
    // Stored even when the stick caused it, so letting the stick go while a key still steers does
    // not count as a new press.
    steering_ = steering;

    const engine::Scrollbar* bar = throttle.get();
    const engine::Throttle* keys = bar ? bar->getComponent<engine::Throttle>() : nullptr;
    // The steering check must stay ahead of this return, because a level without throttle keys
    // still needs it.
    if (!keys) return;
    const engine::Key throttleKeys[] = {keys->raiseKey, keys->lowerKey, engine::Key::PageUp, engine::Key::PageDown};
    bool released = false, held = false;
    for (engine::Key k : throttleKeys) {
        released = released || in.getKeyUp(k);
        held = held || in.getKey(k);
    }
    // Changing from one key to another does not count as letting go: with lowerKey still down,
    // releasing raiseKey leaves held true, and the event waits for the last key.
    if (released && !held) onThrottleRelease.invoke();
}

void ControlHooks::onDestroy() {
    // A widget may have gone before this component, so each handle is looked up again.
    if (auto* w = joystick.get()) w->onPointerDown.removeListener(joystickListener_);
    if (auto* w = throttle.get()) w->onPointerUp.removeListener(throttleListener_);
    if (auto* w = machineGun.get()) w->onPointerDown.removeListener(machineGunListener_);
    if (auto* w = missile.get()) w->onClick.removeListener(missileListener_);
}

const engine::FieldTable& ControlHooks::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<ControlHooks>("ControlHooks")
                                                .field("showAtStart", &ControlHooks::showAtStart)
                                                .field("joystick", &ControlHooks::joystick)
                                                .field("throttle", &ControlHooks::throttle)
                                                .field("machineGun", &ControlHooks::machineGun)
                                                .field("missile", &ControlHooks::missile)
                                                .field("onJoystickPress", &ControlHooks::onJoystickPress)
                                                .field("onThrottleRelease", &ControlHooks::onThrottleRelease)
                                                .field("onMachineGunPress", &ControlHooks::onMachineGunPress)
                                                .field("onMissileClick", &ControlHooks::onMissileClick)
                                                .field("playerHelp", &ControlHooks::playerHelp)
                                                .field("playerHint", &ControlHooks::playerHint);
    return table;
}

}  // namespace content
