#include "game/effects/FloatObjectScript.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"

void FloatObjectScript::fixedUpdate() {
    auto* body = getComponent<engine::RigidBody>();
    auto* physics = engine::Engine::current().module<engine::PhysicsWorld>();
    if (!body || !physics) return;
    const glm::vec3 at = transform().position();
    // Worked out in double so that a prop far from the origin, or a very thin
    // band, still gets a smooth factor.
    const double height = static_cast<double>(at.y) - static_cast<double>(waterLevel);
    ForceFactor = static_cast<float>(1.0 - height / static_cast<double>(waterTreshold));
    if (ForceFactor <= 0.0f) return;
    // Gravity's own size and axis. As it is, the deeper the prop, the harder
    // it is dragged down. Turned upwards for a buoyant prop, the deeper it is,
    // the harder the water lifts it, and rising fast lifts it less, which
    // damps the bobbing.
    const glm::vec3 g = buoyant ? -physics->gravity() : physics->gravity();
    const float vy = body->velocity().y;
    FloatForce = g * (ForceFactor - vy * waterDensity) + glm::vec3(0.0f, -DownForce, 0.0f);
    body->addForceAtPosition(FloatForce, at, engine::ForceMode::Force);
}

const engine::FieldTable& FloatObjectScript::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<FloatObjectScript>("FloatObjectScript")
                                                .field("waterLevel", &FloatObjectScript::waterLevel, "m", -10000, 10000)
                                                .field("waterTreshold", &FloatObjectScript::waterTreshold, "m", 0.01, 1000)
                                                .field("waterDensity", &FloatObjectScript::waterDensity, "s/m", 0, 100)
                                                .field("DownForce", &FloatObjectScript::DownForce, "N", -100000, 100000)
                                                .field("buoyant", &FloatObjectScript::buoyant);
    return table;
}
