/*
 * Holds the shape a scene object adds to the navigation mesh and turns it into world-space
 * triangles. A source is a box until setTriangles accepts a list, and setBox makes it a box again
 * by emptying that list. The bake calls appendTriangles on one source after another, with the same
 * two vectors.
 */
#include "engine/navigation/NavMeshSource.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

void NavMeshSource::setBox(const glm::vec3& size, const glm::vec3& center) {
    size_ = glm::abs(size);
    center_ = center;
    vertices_.clear();
    indices_.clear();
}

// The whole list is checked before anything is stored, so a rejected one, empty lists included,
// leaves the old shape in place.
bool NavMeshSource::setTriangles(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
    bool valid = !indices.empty() && indices.size() % 3 == 0;
    for (uint32_t index : indices)
        if (index >= vertices.size()) valid = false;
    if (!valid) {
        Log::error("NavMeshSource on '" + gameObject().name() + "': " + std::to_string(indices.size()) +
                   " indices into " + std::to_string(vertices.size()) + " vertices do not make whole triangles");
        return false;
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    return true;
}

void NavMeshSource::appendTriangles(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) const {
    const glm::mat4& toWorld = transform().localToWorldMatrix();
    // Vertices already there belong to earlier sources: with 8 of them, this source's index 0
    // becomes 8.
    const auto base = static_cast<uint32_t>(vertices.size());
    if (!isBox()) {
        for (const glm::vec3& v : vertices_) vertices.push_back(glm::vec3(toWorld * glm::vec4(v, 1.0f)));
        for (uint32_t i : indices_) indices.push_back(base + i);
        return;
    }
    const glm::vec3 h = size_ * 0.5f;
    // The bits of i pick the sides: i = 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        vertices.push_back(glm::vec3(toWorld * glm::vec4(center_ + corner, 1.0f)));
    }
    // Two triangles a face, wound so that each faces out of the box when seen
    // with +y up (the winding Recast reads slopes from).
    static const uint32_t kFaces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                           {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (const auto& f : kFaces)
        for (uint32_t k : f) indices.push_back(base + k);
}

}  // namespace engine
