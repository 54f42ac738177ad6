#pragma once
// Turns a submarine's propeller about its own z (the hull's length) at a rate
// set by the thrust the boat is given: the joystick's forward axis, -1 to 1,
// read from the input while a SubmarineMovement drives the boat above it.
// Ahead turns it one way and astern the other; on a boat nothing drives (the
// garage's) it idles. Game time, so it stands still while the game is paused.

#include "engine/core/Component.h"

class PropellerSpin : public engine::Component {
public:
    float idleTurns = 0.25f;  // turns a second with no thrust
    float fullTurns = 3.0f;   // turns a second at full thrust, ahead or astern

    void update() override;
    // The thrust last read, -1 (full astern) to 1 (full ahead).
    float thrust() const { return thrust_; }

    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

private:
    float thrust_ = 0.0f;
    float angle_ = 0.0f;  // degrees, kept in 0..360
};
