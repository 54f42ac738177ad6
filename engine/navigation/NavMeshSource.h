#pragma once
// Marks scene geometry for the navigation mesh: walkable surfaces (the sea,
// a floor) or obstacles that agents go around (islands, rocks, walls). The
// shape is a box or a triangle list in the object's local units, placed by
// the object's transform when the mesh is baked; it has nothing to do with
// how the object is drawn. Walkable surfaces steeper than the bake's slope
// limit count as walls.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class NavMeshSource : public Component {
public:
    enum class Kind { Walkable, Obstacle };

    NavMeshSource() = default;
    // A box of `size`, centred on `center` in the object's local units.
    NavMeshSource(Kind kind, const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f))
        : kind_(kind), size_(size), center_(center) {}

    Kind kind() const { return kind_; }
    void setKind(Kind kind) { kind_ = kind; }

    // A box (the default shape, 1 × 1 × 1).
    void setBox(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f));
    // Triangles instead of the box: three indices each, in either winding;
    // false, with an error logged, when they do not make whole triangles
    // within the vertices.
    bool setTriangles(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
    bool isBox() const { return indices_.empty(); }
    glm::vec3 size() const { return size_; }
    glm::vec3 center() const { return center_; }

    // Appends this source's triangles in world space.
    void appendTriangles(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) const;

private:
    Kind kind_ = Kind::Walkable;
    glm::vec3 size_{1.0f};
    glm::vec3 center_{0.0f};
    std::vector<glm::vec3> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
