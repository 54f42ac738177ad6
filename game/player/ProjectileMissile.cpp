/*
 * Flies a missile in a straight line to where the player stood when the missile woke. The aim
 * point is taken once in awake, so a player who moves afterwards is not followed. Each update
 * steps towards it and removes the missile on arrival, unless touching the player ends the flight
 * sooner.
 */
#include "game/player/ProjectileMissile.h"

#include <glm/geometric.hpp>

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/SceneNames.h"

void ProjectileMissile::awake() {
    player = world().findWithTag(SceneNames::Tag::Player);
    if (engine::GameObject* p = player.get()) {
        Target = p->transform().position();
    } else {
        // Nothing to aim at: it goes where it stands, and so at its first frame.
        engine::Log::warning("ProjectileMissile: no object tagged \"Player\" to aim at");
        Target = transform().position();
    }
}

void ProjectileMissile::update() {
    const glm::vec3 from = transform().position();
    const glm::vec3 gap = Target - from;
    const float distance = glm::length(gap);
    // At 100 m/s and 0.02 s a step is 2 m, so a point 5 m away is 3 m, then 1 m, then 0 m off. A
    // distance of zero takes the Target branch below and is never divided by.
    const float step = speed * world().time().deltaTime();
    // The last step lands on the point itself, so the test below can be exact.
    const glm::vec3 to = distance <= step ? Target : from + gap / distance * step;
    transform().setPosition(to);
    if (to.x == Target.x && to.y == Target.y) world().destroy(gameObject());
}

void ProjectileMissile::onTriggerEnter(engine::Collider& other) {
    // Triggers without the player's tag are flown through.
    if (other.gameObject().compareTag(SceneNames::Tag::Player)) world().destroy(gameObject());
}

const engine::FieldTable& ProjectileMissile::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<ProjectileMissile>("ProjectileMissile")
                                                .field("speed", &ProjectileMissile::speed, "m/s", 0, 10000)
                                                .field("FireSmoke", &ProjectileMissile::FireSmoke);
    return table;
}
