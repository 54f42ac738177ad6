/*
 * Stores the capsule's measures and reports each change, so that the world rebuilds the shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::setRadius(float radius) {
    radius_ = std::abs(radius);
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = std::abs(height);
    shapeChanged();
}

void CapsuleCollider::setDirection(Direction direction) {
    direction_ = direction;
    shapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = std::abs(radius_);
    // Keeps room for both end caps: radius 0.5 with height 0.6 gives 1.0, a sphere. height() still
    // returns 0.6.
    s.height = std::max(std::abs(height_), 2.0f * s.radius);
    s.axis = static_cast<int>(direction_);
    return s;
}

}  // namespace engine
