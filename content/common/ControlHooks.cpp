#include "content/common/ControlHooks.h"

#include "engine/core/FieldTable.h"
#include "engine/core/World.h"
#include "engine/ui/CallField.h"
#include "game/core/SceneNames.h"

namespace content {

void ControlHooks::awake() {
    if (auto* layer = showAtStart.get()) layer->setActive(true);
    // Each listener relays through this component, so a destroyed level leaves
    // nothing behind on the widgets.
    engine::Ref<ControlHooks> self(this);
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

void ControlHooks::onDestroy() {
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
