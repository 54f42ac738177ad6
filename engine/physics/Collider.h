#pragma once
// The base of the shapes that take part in physics (box, sphere, capsule,
// terrain height field, triangle mesh). A collider on an object that carries
// a RigidBody, or on any object below it, moves with that body; any other
// collider is static. A trigger pushes nothing and reports what enters and
// leaves it. Colliders join the current engine's PhysicsWorld when they are
// enabled and leave it when disabled or destroyed. A collider below a body
// keeps the offset from the body it had when it joined; changing its size,
// centre or trigger flag (or disabling and enabling it) takes its new place.
// A moved static collider does not wake the bodies asleep on it.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class PhysicsWorld;
class RigidBody;
struct ColliderNative;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's local units.
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& center);

    // The body this collider moves with, or null for a static collider (and
    // while no physics world runs).
    RigidBody* attachedRigidBody() const;

    // The shape, in the object's local units; the world applies the object's scale.
    virtual ColliderShape shape() const = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    // Subclasses call this when their size or data changed; the world
    // rebuilds the shape before its next step or query.
    void shapeChanged();

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    ColliderNative* native_ = nullptr;
    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;
};

}  // namespace engine
