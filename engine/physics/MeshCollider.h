#pragma once
// A static collider from a triangle mesh (scenery, harbour walls, terrain
// meshes). Vertices are in the object's local units; three indices make a
// triangle. A mesh under a RigidBody is not supported and is ignored with an error.

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    // False, with an error logged, when the indices do not make whole
    // triangles or point past the vertices.
    bool setMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

    ColliderShape shape() const override;

private:
    std::vector<glm::vec3> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
