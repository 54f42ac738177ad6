#include "game/player/PropellerSpin.h"

#include <algorithm>
#include <cmath>

#include <glm/vec3.hpp>

#include "engine/core/FieldTable.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "game/player/SubmarineMovement.h"

void PropellerSpin::update() {
    // The boat that drives this propeller is the nearest one above it with a
    // movement script; the garage's boats have none and only idle.
    const SubmarineMovement* movement = nullptr;
    for (engine::Transform* t = transform().parent(); t && !movement; t = t->parent())
        movement = t->gameObject().getComponent<SubmarineMovement>();
    thrust_ = movement && movement->isActiveAndEnabled()
                  ? std::clamp(engine::Engine::current().input().getAxis("Vertical"), -1.0f, 1.0f)
                  : 0.0f;
    // Astern turns it the other way, and from idle it never stops dead.
    const float sign = thrust_ < 0.0f ? -1.0f : 1.0f;
    const float turns = sign * (idleTurns + (fullTurns - idleTurns) * std::abs(thrust_));
    angle_ = std::fmod(angle_ + 360.0f * turns * world().time().deltaTime() + 360.0f, 360.0f);
    transform().setLocalEulerAngles(glm::vec3(0.0f, 0.0f, angle_));
}

const engine::FieldTable& PropellerSpin::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<PropellerSpin>("PropellerSpin")
                                                .field("idleTurns", &PropellerSpin::idleTurns, "turns/s", 0.0f, 10.0f)
                                                .field("fullTurns", &PropellerSpin::fullTurns, "turns/s", 0.0f, 20.0f);
    return table;
}
