/*
 * Keeps a sphere's radius and describes it as a shape.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace engine {

void SphereCollider::setRadius(float radius) {
    radius_ = std::abs(radius);
    shapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    // The constructor stores its argument unchanged, so a negative radius is made positive here.
    s.radius = std::abs(radius_);
    return s;
}

}  // namespace engine
