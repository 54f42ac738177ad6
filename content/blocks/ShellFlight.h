#pragma once
// The flight of an enemy shell: it leaves the muzzle along its own forward
// axis at `speed`, carries the damage its ship wrote into `damageValue`, and
// is gone after `lifetime`. What it does on striking the submarine belongs to
// the enemy-fire behaviour still to come; until then a shell only flies.

#include "engine/core/Component.h"

namespace content {

class ShellFlight : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    float damageValue = 0.0f;  // written by the ship that fires it
    float speed = 60.0f;       // metres per second
    float lifetime = 3.0f;     // seconds of game time

    void start() override;
};

}  // namespace content
