#include "game/player/SmallGunTrigger.h"

#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "game/core/GameManger.h"
#include "game/core/StoredKeys.h"

bool SmallGunTrigger::tapToToggle() {
    return engine::Engine::current().settings().getInt(StoredKeys::SmallGunTapToggle, 0) == 1;
}

void SmallGunTrigger::awake() {
    auto* button = getComponent<engine::Button>();
    if (!button) {
        engine::Log::error("SmallGunTrigger: no Button on " + gameObject().name());
        return;
    }
    engine::Ref<SmallGunTrigger> self(this);
    downListener_ = button->onPointerDown.addListener([self] {
        if (SmallGunTrigger* t = self.get(); t && t->isActiveAndEnabled()) t->buttonDown();
    });
    upListener_ = button->onPointerUp.addListener([self] {
        if (SmallGunTrigger* t = self.get(); t && t->isActiveAndEnabled()) t->buttonUp();
    });
}

void SmallGunTrigger::onDestroy() {
    if (auto* button = getComponent<engine::Button>()) {
        button->onPointerDown.removeListener(downListener_);
        button->onPointerUp.removeListener(upListener_);
    }
}

void SmallGunTrigger::update() {
    // Pausing stops game time but not the gun's loop: let go of it, and the
    // player taps again after resuming.
    if (firing_ && world().time().timeScale() == 0.0f) release();
}

void SmallGunTrigger::onDisable() {
    if (firing_) release();
}

void SmallGunTrigger::buttonDown() {
    // A press while the gun runs from a tap stops it, whichever mode is now
    // chosen, so switching modes never leaves it firing on its own.
    if (firing_ && latched_) {
        release();
        return;
    }
    latched_ = tapToToggle();
    firing_ = true;
    relay("smallGunFireDown");
}

void SmallGunTrigger::buttonUp() {
    if (firing_ && !latched_) release();
}

void SmallGunTrigger::release() {
    firing_ = false;
    latched_ = false;
    relay("smallGunFireUp");
}

void SmallGunTrigger::relay(const char* method) {
    GameManger* controller = GameManger::instance.get();
    if (!controller) {
        engine::Log::warning(std::string("SmallGunTrigger: no level controller for ") + method);
        return;
    }
    controller->call(method);
}

const engine::FieldTable& SmallGunTrigger::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<SmallGunTrigger>("SmallGunTrigger");
    return table;
}
