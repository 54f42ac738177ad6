/*
 * Keeps a hinge's settings and passes changes on to the physics world while the joint is part of
 * it. Body, anchor and axis changes ask for a rebuild, while limit changes are applied to the
 * existing joint.
 */
#include "engine/physics/HingeJoint.h"

#include <algorithm>
#include <utility>

#include "engine/physics/private/PhysicsNative.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"

namespace engine {

HingeJoint::~HingeJoint() {
    if (world_ && native_) world_->impl_->removeJoint(*this);
}

void HingeJoint::onEnable() {
    if (PhysicsWorld* world = Engine::currentModule<PhysicsWorld>()) world->impl_->addJoint(*this);
}

void HingeJoint::onDisable() {
    if (world_) world_->impl_->removeJoint(*this);
}

void HingeJoint::settingsChanged(bool rebuild) {
    if (!world_ || !native_) return;
    if (rebuild)
        world_->impl_->jointChanged(*native_);
    else
        world_->impl_->applyLimits(*native_);
}

void HingeJoint::setConnectedBody(RigidBody* body) {
    connectedBody_ = body;
    settingsChanged(true);
}

void HingeJoint::setAnchor(const glm::vec3& localPoint) {
    anchor_ = localPoint;
    settingsChanged(true);
}

void HingeJoint::setAxis(const glm::vec3& localAxis) {
    axis_ = localAxis;
    settingsChanged(true);
}

void HingeJoint::setUseLimits(bool use) {
    if (use == useLimits_) return;
    useLimits_ = use;
    settingsChanged(false);
}

void HingeJoint::setLimits(JointLimits limits) {
    // Ordered before clamping, so min stays at or below max: 200 and -30 become -30 and 200, then
    // -30 and 180. The comparison below sees these final values, so asking for 200 again changes
    // nothing.
    if (limits.min > limits.max) std::swap(limits.min, limits.max);
    limits.min = std::clamp(limits.min, -180.0f, 180.0f);
    limits.max = std::clamp(limits.max, -180.0f, 180.0f);
    if (limits.min == limits_.min && limits.max == limits_.max) return;
    limits_ = limits;
    settingsChanged(false);
}

float HingeJoint::angle() const {
    if (!world_ || !native_) return 0.0f;
    world_->impl_->flush();
    // Checked after the flush, which may alter the joint; without a constraint in the world the
    // angle reads as 0 degrees.
    if (!native_ || !native_->constraint || !native_->inWorld) return 0.0f;
    return glm::degrees(native_->constraint->getHingeAngle());
}

}  // namespace engine
