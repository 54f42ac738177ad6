#pragma once
// Sits on the machine gun's HUD button and turns its presses into the level
// controller's relays smallGunFireDown / smallGunFireUp, called by name on
// GameManger::instance. It listens to the Button on its own object by itself,
// so the button's press and release must not also be bound to the relays.
// Held mode (the default): the gun fires while the button is held. Tap mode
// (stored "SmallGunTapToggle" = 1, read at each press): a tap starts the gun
// and the next tap stops it. A gun started by a tap also stops when the game
// pauses or the button goes inactive, so it never runs with nobody on it.

#include "engine/core/Component.h"

class SmallGunTrigger : public engine::Component {
public:
    // Is tap mode chosen? Read from the store every time.
    static bool tapToToggle();

    void awake() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    void buttonDown();
    void buttonUp();
    // Whether this button has the gun firing.
    bool firing() const { return firing_; }

private:
    void relay(const char* method);
    void release();

    bool firing_ = false;
    bool latched_ = false;  // started by a tap: the button's release leaves it firing
    int downListener_ = 0;
    int upListener_ = 0;
};
