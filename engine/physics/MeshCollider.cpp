/*
 * Checks and stores a triangle mesh, then lends the stored arrays to whoever builds the collider's
 * shape.
 */
#include "engine/physics/MeshCollider.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

bool MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
    // Six indices pass and seven fail; an empty list passes too, since 0 % 3 is 0.
    bool valid = indices.size() % 3 == 0;
    for (uint32_t index : indices)
        if (index >= vertices.size()) valid = false;
    if (!valid) {
        Log::error("MeshCollider on '" + gameObject().name() + "': " + std::to_string(indices.size()) + " indices into " +
                   std::to_string(vertices.size()) + " vertices do not make whole triangles");
        return false;
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shapeChanged();
    return true;
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::TriangleMesh;
    // Lent, not copied: the pointers go stale when this collider is destroyed.
    s.vertices = &vertices_;
    s.indices = &indices_;
    return s;
}

}  // namespace engine
