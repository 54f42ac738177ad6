/*
 * Keeps a rigid body's settings and carries them, along with forces and velocity changes, to the
 * Bullet body behind it. Setters store the value first, so it holds even without a world, and most
 * then pass it on to the world's implementation. Calls that read the motion or apply forces go
 * through built(), which yields null while no body is in the world; queries then fall back to the
 * stored velocities or the object's transform, and forces are dropped.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/private/PhysicsNative.h"
#include "engine/runtime/Engine.h"

namespace engine {

RigidBody::~RigidBody() {
    // The native record points back at this component through its owner field, so a body destroyed
    // while still registered has to be taken out here.
    if (world_ && native_) world_->impl_->removeBody(*this);
}

void RigidBody::onEnable() {
    if (PhysicsWorld* world = Engine::currentModule<PhysicsWorld>()) world->impl_->addBody(*this);
}

void RigidBody::onDisable() {
    if (world_) world_->impl_->removeBody(*this);
}

BodyNative* RigidBody::built() const {
    if (!world_ || !native_) return nullptr;
    // Flushing can build or rebuild the body, so native_ and its contents are tested only
    // afterwards. This lets a body registered a moment ago take a force at once.
    world_->impl_->flush();
    return native_ && native_->body && native_->inWorld ? native_ : nullptr;
}

void RigidBody::settingsChanged() {
    if (world_ && native_) world_->impl_->applySettings(*native_);
}

void RigidBody::setMass(float kilograms) {
    // NaN and infinity become 1 kg, while zero and negative masses rise to the floor, so -5 gives
    // 1e-6. Bullet takes a mass of zero to mean a static body.
    mass_ = std::max(std::isfinite(kilograms) ? kilograms : 1.0f, 1e-6f);
    if (world_ && native_) world_->impl_->bodyStructureChanged(*native_);
}

void RigidBody::setDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    settingsChanged();
}

void RigidBody::setLocalDrag(const glm::vec3& drag) { localDrag_ = glm::max(drag, glm::vec3(0.0f)); }

void RigidBody::setAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    settingsChanged();
}

void RigidBody::setUseGravity(bool use) {
    useGravity_ = use;
    settingsChanged();
    // Bullet lets resting bodies sleep, and a sleeping one would stay where it is after gravity is
    // switched on.
    if (native_ && native_->body) native_->body->activate(true);
}

void RigidBody::setKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (world_ && native_) world_->impl_->bodyStructureChanged(*native_);
}

void RigidBody::setConstraints(RigidBodyConstraints constraints) {
    constraints_ = constraints;
    settingsChanged();
}

void RigidBody::setInterpolation(RigidBodyInterpolation interpolation) {
    // Returning on an unchanged value keeps the count below right: setting Interpolate twice must
    // add one, not two.
    if (interpolation == interpolation_) return;
    interpolation_ = interpolation;
    // The world walks its bodies for interpolation only while some ask for it.
    if (world_ && native_) {
        if (interpolation == RigidBodyInterpolation::Interpolate)
            ++world_->impl_->interpolatedBodies;
        else
            --world_->impl_->interpolatedBodies;
    }
}

void RigidBody::setCollisionDetectionMode(CollisionDetectionMode mode) {
    collisionDetection_ = mode;
    settingsChanged();
}

void RigidBody::setMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = std::max(radiansPerSecond, 0.0f); }

glm::vec3 RigidBody::velocity() const {
    if (BodyNative* b = built()) return toGlm(b->body->getLinearVelocity());
    return velocity_;
}

void RigidBody::setVelocity(const glm::vec3& metresPerSecond) {
    // Stored even when no body is built, since velocity() returns this value in that case.
    velocity_ = metresPerSecond;
    if (BodyNative* b = built(); b && !b->kinematic) {
        // The linear factor scales each world axis, so an axis whose factor is 0 gets no velocity
        // from this call.
        b->body->setLinearVelocity(toBt(metresPerSecond) * b->body->getLinearFactor());
        b->body->activate(true);
    }
}

glm::vec3 RigidBody::angularVelocity() const {
    if (BodyNative* b = built()) return toGlm(b->body->getAngularVelocity());
    return angularVelocity_;
}

void RigidBody::setAngularVelocity(const glm::vec3& radiansPerSecond) {
    angularVelocity_ = radiansPerSecond;
    if (BodyNative* b = built(); b && !b->kinematic) {
        b->body->setAngularVelocity(toBt(radiansPerSecond) * b->body->getAngularFactor());
        b->body->activate(true);
    }
}

glm::vec3 RigidBody::position() const {
    if (BodyNative* b = built()) return toGlm(b->body->getWorldTransform().getOrigin());
    return transform().position();
}

glm::quat RigidBody::rotation() const {
    if (BodyNative* b = built()) return toGlm(b->body->getWorldTransform().getRotation());
    return transform().rotation();
}

bool RigidBody::isSleeping() const {
    BodyNative* b = built();
    return b && !b->body->isActive();
}

void RigidBody::wakeUp() {
    if (BodyNative* b = built()) b->body->activate(true);
}

void RigidBody::addForce(const glm::vec3& force, ForceMode mode) {
    BodyNative* b = built();
    if (!b || b->kinematic) return;
    btRigidBody& body = *b->body;
    const btVector3 f = toBt(force);
    // Bullet takes forces and impulses, so the two modes that ignore mass multiply by it first. A
    // velocity change of 3 on a 4 kg body becomes an impulse of 12, which divided by the mass is 3
    // again.
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(f); break;
        case ForceMode::Acceleration: body.applyCentralForce(f * body.getMass()); break;
        case ForceMode::Impulse: body.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body.applyCentralImpulse(f * body.getMass()); break;
    }
    // Forces alone do not wake a sleeping Bullet body, so it is activated explicitly.
    body.activate(true);
}

void RigidBody::addRelativeForce(const glm::vec3& force, ForceMode mode) {
    addForce(rotation() * force, mode);
}

void RigidBody::addTorque(const glm::vec3& torque, ForceMode mode) {
    BodyNative* b = built();
    if (!b || b->kinematic) return;
    btRigidBody& body = *b->body;
    const btVector3 t = toBt(torque);
    switch (mode) {
        case ForceMode::Force: body.applyTorque(t); break;
        case ForceMode::Acceleration: {
            // The torque that gives this angular acceleration: the world
            // inertia tensor times it, axis by axis of the body's frame.
            const btMatrix3x3& basis = body.getWorldTransform().getBasis();
            const btVector3 invInertia = body.getInvInertiaDiagLocal();
            btVector3 local = basis.transpose() * t;
            // Dividing by the inverse inertia multiplies by the inertia: an acceleration of 2
            // about an axis with inverse inertia 0.5 needs a torque of 4. An inverse of 0 marks an
            // axis that cannot turn, which gets no torque and avoids a division by zero.
            for (int i = 0; i < 3; ++i) local[i] = invInertia[i] > 0 ? local[i] / invInertia[i] : 0;
            body.applyTorque(basis * local);
            break;
        }
        case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            // Added straight to the angular velocity, so the inertia tensor is not needed; the
            // angular factor masks the axes as in setAngularVelocity.
            body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
            break;
    }
    body.activate(true);
}

void RigidBody::addRelativeTorque(const glm::vec3& torque, ForceMode mode) {
    addTorque(rotation() * torque, mode);
}

void RigidBody::addForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
    BodyNative* b = built();
    if (!b || b->kinematic) return;
    btRigidBody& body = *b->body;
    const btVector3 f = toBt(force);
    // Bullet expects the point relative to the centre of mass, in world axes. With the centre at
    // (1, 0, 0) and the point at (3, 0, 0) the arm is (2, 0, 0), and a force of (0, 10, 0) then
    // adds a torque of 20 about z.
    const btVector3 arm = toBt(position) - body.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: body.applyForce(f, arm); break;
        case ForceMode::Acceleration: body.applyForce(f * body.getMass(), arm); break;
        case ForceMode::Impulse: body.applyImpulse(f, arm); break;
        case ForceMode::VelocityChange: body.applyImpulse(f * body.getMass(), arm); break;
    }
    body.activate(true);
}

void RigidBody::addExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    BodyNative* b = built();
    if (!b || b->kinematic) return;
    const glm::vec3 mass = toGlm(b->body->getCenterOfMassPosition());
    const float distance = glm::length(mass - centre);
    // Range and falloff use the true distance, before the upward lift. At 2 m from a blast of
    // radius 8 the falloff is 0.75, so a force of 100 pushes with 75.
    if (radius > 0.0f && distance > radius) return;
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // The upward lift moves the centre down for the direction only.
    glm::vec3 direction = mass - (centre - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float length = glm::length(direction);
    // A body at (4, 0, 0) from the centre with a modifier of 3 is pushed along (0.8, 0.6, 0). When
    // the two points coincide there is no direction to normalise, so the push goes straight up.
    direction = length > 1e-6f ? direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
    addForce(direction * (force * falloff), mode);
}

}  // namespace engine
