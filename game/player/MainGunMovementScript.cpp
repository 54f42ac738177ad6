#include "game/player/MainGunMovementScript.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/FieldTable.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

engine::Ref<MainGunMovementScript> MainGunMovementScript::instance;

const engine::MethodTable& MainGunMovementScript::methods() const {
    static const engine::MethodTable table = engine::MethodTable::of<MainGunMovementScript>()
                                                 .method("turnLeft", &MainGunMovementScript::turnLeft)
                                                 .method("turnRight", &MainGunMovementScript::turnRight)
                                                 .method("defaultState", &MainGunMovementScript::defaultState);
    return table;
}

namespace {
// The same angle within (−180, 180].
float wrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
}  // namespace

void MainGunMovementScript::start() {
    instance = this;
    offset_Y = transform().eulerAngles().y;
    hinge_ = gameObject().getComponentInChildren<engine::HingeJoint>(true);
}

void MainGunMovementScript::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void MainGunMovementScript::update() {
    const float step = rotateSpeed * world().time().deltaTime();
    if (buttonClick == GunState::moveRight) {
        offset_Y += step;
    } else if (buttonClick == GunState::moveLeft) {
        offset_Y -= step;
    } else {
        return;
    }
    keepWithinHinge();
    transform().setEulerAngles({0.0f, offset_Y, 0.0f});
}

// The heading is written straight into the pose, which the hinge cannot
// resist: past a stop the physics step would pull the gun back each step and
// the next frame push it through again. So the heading is held at the stops
// here, and the stored heading with it, so that turning back moves at once.
void MainGunMovementScript::keepWithinHinge() {
    engine::HingeJoint* hinge = hinge_.get();
    if (!hinge || !hinge->useLimits()) return;
    // A turn about the world's up axis moves the hinge angle one way or the
    // other depending on which way its axis points; a hinge that does not
    // turn about the vertical is no turret's.
    const glm::vec3 axis = hinge->transform().rotation() * glm::normalize(hinge->axis());
    if (std::abs(axis.y) < 0.5f) return;
    const float sense = axis.y > 0.0f ? 1.0f : -1.0f;
    const float current = transform().eulerAngles().y;
    const float turn = wrapDegrees(offset_Y - current);
    const float angle = hinge->angle();
    const engine::JointLimits limits = hinge->limits();
    const float allowed = std::clamp(angle + sense * turn, limits.min, limits.max);
    offset_Y = current + sense * (allowed - angle);
}

void MainGunMovementScript::turnLeft() { buttonClick = GunState::moveLeft; }

void MainGunMovementScript::turnRight() { buttonClick = GunState::moveRight; }

void MainGunMovementScript::defaultState() { buttonClick = GunState::defaultState; }

const engine::FieldTable& MainGunMovementScript::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<MainGunMovementScript>("MainGunMovementScript")
                                                .field("rotateSpeed", &MainGunMovementScript::rotateSpeed, "degrees/s", 0, 3600);
    return table;
}
