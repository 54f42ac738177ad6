/*
 * Appends every instance's vertices, moved by its matrix, to one set of arrays, and its triangles
 * to one index list shifted to match. The finished mesh receives its vertices first, because
 * setIndices checks indices against them.
 */
#include "engine/render/MeshCombiner.h"

#include <glm/glm.hpp>

namespace engine {

std::shared_ptr<Mesh> MeshCombiner::combine(const std::vector<CombineInstance>& instances, std::string name) {
    // Settled before any vertex is copied, since colours must be given for all vertices or none.
    bool anyColours = false;
    for (const auto& in : instances)
        if (in.mesh && !in.mesh->colors().empty()) anyColours = true;

    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colours;
    std::vector<uint32_t> indices;
    for (const auto& in : instances) {
        if (!in.mesh) continue;
        const Mesh& m = *in.mesh;
        // Shifts this instance's indices past the vertices already gathered: with 100 there, its
        // triangle 0, 1, 2 becomes 100, 101, 102, or 100, 102, 101 when mirrored.
        const uint32_t base = static_cast<uint32_t>(positions.size());
        // Keeps normals perpendicular under uneven scale: stretching x by 2 turns (1, 1, 0) into
        // (0.5, 1, 0) before normalising.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(in.transform)));
        for (size_t i = 0; i < m.vertexCount(); ++i) {
            positions.push_back(glm::vec3(in.transform * glm::vec4(m.positions()[i], 1.0f)));
            glm::vec3 n = normalMatrix * m.normals()[i];
            float len = glm::length(n);
            // A zero normal stays zero instead of being divided by zero.
            normals.push_back(len > 0 ? n / len : n);
            uvs.push_back(m.uvs()[i]);
            if (anyColours) colours.push_back(m.colors().empty() ? glm::vec4(1.0f) : m.colors()[i]);
        }
        // A mirror turns clockwise into counter-clockwise; swapping two
        // corners restores the front face.
        const bool mirrored = glm::determinant(glm::mat3(in.transform)) < 0.0f;
        for (size_t s = 0; s < m.subMeshCount(); ++s) {
            // Only triangles are filtered; the mesh's vertices are all copied above, so the
            // indices need no renumbering.
            if (in.subMesh >= 0 && static_cast<size_t>(in.subMesh) != s) continue;
            const auto& src = m.indices(s);
            for (size_t t = 0; t + 2 < src.size(); t += 3) {
                indices.push_back(base + src[t]);
                indices.push_back(base + src[t + (mirrored ? 2 : 1)]);
                indices.push_back(base + src[t + (mirrored ? 1 : 2)]);
            }
        }
    }
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->setVertices(std::move(positions), std::move(normals), std::move(uvs), std::move(colours));
    mesh->setIndices(std::move(indices));
    return mesh;
}

}  // namespace engine
