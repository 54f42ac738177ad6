#include "game/effects/Lerp.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

void Lerp::start() {
    startTime = world().time().time();
    if (moveThisObject) objectToUse = &gameObject();
    engine::GameObject* a = pointA.get();
    engine::GameObject* b = pointB.get();
    journeyLength = a && b ? glm::distance(a->transform().position(), b->transform().position()) : 0.0f;
}

void Lerp::update() {
    engine::GameObject* a = pointA.get();
    engine::GameObject* b = pointB.get();
    engine::GameObject* mover = objectToUse.get();
    if (!a || !b || !mover) return;
    const double now = world().time().time();
    distCovered = static_cast<float>((now - startTime) * moveSpeed);
    // Markers that stand together make a leg of no length: the prop stays on them.
    fracJourney = journeyLength > 0.0f ? distCovered / journeyLength : 1.0f;
    const glm::vec3 from = (reverseMove ? b : a)->transform().position();
    const glm::vec3 to = (reverseMove ? a : b)->transform().position();
    const float t = std::clamp(fracJourney, 0.0f, 1.0f);
    // Weighted this way, the ends of the range give the markers' positions
    // bit for bit, which is what the turn below looks for.
    const glm::vec3 at = from * (1.0f - t) + to * t;
    mover->transform().setPosition(at);
    // The point placed, rather than the pose read back, so that a prop below a
    // turned or scaled parent still turns at its markers.
    if (glm::distance(at, b->transform().position()) == 0.0f || glm::distance(at, a->transform().position()) == 0.0f) {
        reverseMove = !reverseMove;
        startTime = now;
    }
}

const engine::FieldTable& Lerp::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<Lerp>("Lerp")
                                                .field("moveSpeed", &Lerp::moveSpeed, "m/s", 0, 1000)
                                                .field("pointA", &Lerp::pointA)
                                                .required()
                                                .field("pointB", &Lerp::pointB)
                                                .required()
                                                .field("reverseMove", &Lerp::reverseMove)
                                                .field("objectToUse", &Lerp::objectToUse)
                                                .field("moveThisObject", &Lerp::moveThisObject);
    return table;
}
