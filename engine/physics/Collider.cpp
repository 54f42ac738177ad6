/*
 * Ties a collider's lifetime and changes to the physics world. While it has not joined one,
 * setters only store their values, which shape() and the world read later.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/private/PhysicsNative.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"

namespace engine {

Collider::~Collider() {
    if (world_ && native_) world_->impl_->removeCollider(*this);
}

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(const glm::vec3& center) {
    center_ = center;
    shapeChanged();
}

RigidBody* Collider::attachedRigidBody() const {
    if (!world_ || !native_) return nullptr;
    world_->impl_->flush();
    // The flush applies pending changes first, so native_ is read again here instead of being
    // trusted from the test above.
    return native_ && native_->body ? native_->body->owner : nullptr;
}

void Collider::onEnable() {
    if (PhysicsWorld* world = Engine::currentModule<PhysicsWorld>()) world->impl_->addCollider(*this);
}

void Collider::onDisable() {
    if (world_) world_->impl_->removeCollider(*this);
}

void Collider::shapeChanged() {
    if (world_ && native_) world_->impl_->colliderChanged(*native_);
}

}  // namespace engine
