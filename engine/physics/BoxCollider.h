#pragma once
// An oriented box collider. Size is the full edge length along each local
// axis, in the object's local units (1 × 1 × 1 by default).

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& size) : size_(size) {}

    glm::vec3 size() const { return size_; }
    // Negative lengths count as their magnitude.
    void setSize(const glm::vec3& size);

    ColliderShape shape() const override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace engine
