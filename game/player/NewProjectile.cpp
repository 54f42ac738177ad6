#include "game/player/NewProjectile.h"

#include "engine/core/FieldTable.h"
#include "engine/core/World.h"

void NewProjectile::update() {
    transform().setPosition(transform().position() - transform().forward() * (speed * world().time().deltaTime()));
}

void NewProjectile::onCollisionEnter(const engine::Collision&) { world().destroy(gameObject()); }

// Moved by hand on a kinematic body or none, it may meet others only as a trigger.
void NewProjectile::onTriggerEnter(engine::Collider&) { world().destroy(gameObject()); }

const engine::FieldTable& NewProjectile::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<NewProjectile>("NewProjectile")
                                                .field("speed", &NewProjectile::speed, "m/s", 0, 10000)
                                                .field("Target", &NewProjectile::Target);
    return table;
}
