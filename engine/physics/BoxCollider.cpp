/*
 * Gives the physics world a box of half extents, so the default edge of 1 becomes 0.5.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::setSize(const glm::vec3& size) {
    size_ = glm::abs(size);
    shapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.halfExtents = glm::abs(size_) * 0.5f;
    return s;
}

}  // namespace engine
