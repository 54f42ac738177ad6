#pragma once
// The nearest collider a ray met. The pointers are valid in the frame of the
// query only; keep a Ref<> to hold on to anything longer.

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class RigidBody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the collider's object
    RigidBody* rigidBody = nullptr;    // the body the collider moves with, or null when static
    glm::vec3 point{0.0f};             // world position of the hit, metres
    glm::vec3 normal{0.0f};            // unit surface normal at the hit, facing the ray's origin side
    float distance = 0.0f;             // metres from the ray's origin

    Transform& transform() const;
};

}  // namespace engine
