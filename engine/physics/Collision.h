#pragma once
// What a contact callback receives: the other object, its collider and body,
// the contact points and how fast the two met. The pointers are valid during
// the callback only; keep a Ref<> to hold on to anything longer.

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class RigidBody;
class Transform;

struct ContactPoint {
    glm::vec3 point{0.0f};   // world position, metres
    glm::vec3 normal{0.0f};  // unit, pointing from the other collider towards this one
    float separation = 0.0f; // metres; negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    GameObject* gameObject = nullptr;  // the object of the other collider
    Collider* collider = nullptr;      // the other collider
    RigidBody* rigidBody = nullptr;    // the body the other collider moves with, or null when static
    std::vector<ContactPoint> contacts;  // empty in an exit callback
    // Velocity of the other body relative to this one (other minus this), in
    // metres per second, as it was before the step that made the contact.
    glm::vec3 relativeVelocity{0.0f};
    // Total impulse the step applied to resolve the contact, newton seconds,
    // pointing towards this object.
    glm::vec3 impulse{0.0f};

    Transform& transform() const;
};

}  // namespace engine
