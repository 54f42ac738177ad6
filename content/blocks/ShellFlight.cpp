/*
 * Gives the shell its velocity once at start and books its removal then, so nothing here steers it
 * later.
 */
#include "content/blocks/ShellFlight.h"

#include "engine/core/FieldTable.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"

namespace content {

const engine::FieldTable& ShellFlight::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<ShellFlight>("ShellFlight")
                                                .field("damageValue", &ShellFlight::damageValue, "", 0, 1000)
                                                .field("speed", &ShellFlight::speed, "m/s", 0, 1000)
                                                .field("lifetime", &ShellFlight::lifetime, "s", 0.1, 60);
    return table;
}

void ShellFlight::start() {
    // Without a rigid body no velocity is set, yet the timed removal below still applies.
    if (auto* body = getComponent<engine::RigidBody>()) body->setVelocity(transform().forward() * speed);
    world().destroy(gameObject(), lifetime);
}

}  // namespace content
