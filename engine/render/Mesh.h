#pragma once
// Triangle geometry in an object's local space: positions (metres), normals,
// texture coordinates, optional vertex colours, and index lists, one per
// sub-mesh (sub-mesh i is drawn with the renderer's material i). Front faces
// wind clockwise as seen from outside, in the engine's left-handed axes.
// Meshes are shared between renderers through std::shared_ptr; a backend
// uploads a mesh once and again whenever its version grows.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    const std::vector<glm::vec3>& positions() const { return positions_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uvs() const { return uvs_; }
    // Empty, or one colour (RGBA, 0 to 1) per vertex, multiplied with the material's.
    const std::vector<glm::vec4>& colors() const { return colors_; }
    size_t vertexCount() const { return positions_.size(); }

    size_t subMeshCount() const { return subMeshes_.size(); }
    const std::vector<uint32_t>& indices(size_t subMesh = 0) const;
    // Triangles over all sub-meshes.
    size_t triangleCount() const;

    // Replacing vertex data: normals, uvs and colours are resized to the
    // position count (missing normals are zero, missing uvs zero, colours
    // stay empty unless given). Each call raises the version.
    void setVertices(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals = {},
                     std::vector<glm::vec2> uvs = {}, std::vector<glm::vec4> colors = {});
    // Indices refer to vertices; a list whose length is not a multiple of 3,
    // or that names a vertex past the end, is refused with an error logged.
    bool setIndices(std::vector<uint32_t> indices, size_t subMesh = 0);
    void setSubMeshCount(size_t count);
    // Face normals averaged at each vertex, from the triangles' winding.
    void recalculateNormals();

    const Bounds& bounds() const { return bounds_; }
    // Grows with every change; the backend compares it with what it uploaded.
    uint64_t version() const { return version_; }
    // A process-wide id, so backends can key caches without holding the mesh.
    uint64_t id() const { return id_; }

private:
    void recalculateBounds();

    std::string name_;
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<glm::vec4> colors_;
    std::vector<std::vector<uint32_t>> subMeshes_{1};
    Bounds bounds_;
    uint64_t version_ = 1;
    uint64_t id_ = nextId();

    static uint64_t nextId();
};

}  // namespace engine
