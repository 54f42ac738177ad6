/*
 * Stores triangle geometry and keeps its parts consistent: normals and uvs always match the
 * positions in number, and an index list is stored only after its entries are checked against the
 * positions. Vertices therefore go in before the indices that name them. Changes to the geometry
 * raise the version, by which a backend notices that its copy is stale.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

// Atomic, so meshes made on several threads still get different ids; the first id is 1.
uint64_t Mesh::nextId() {
    static std::atomic<uint64_t> counter{1};
    return counter++;
}

// A sub-mesh past the end reads as an empty list, which is static so the returned reference stays
// valid.
const std::vector<uint32_t>& Mesh::indices(size_t subMesh) const {
    static const std::vector<uint32_t> none;
    return subMesh < subMeshes_.size() ? subMeshes_[subMesh] : none;
}

size_t Mesh::triangleCount() const {
    size_t n = 0;
    for (const auto& s : subMeshes_) n += s.size() / 3;
    return n;
}

void Mesh::setVertices(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals, std::vector<glm::vec2> uvs,
                       std::vector<glm::vec4> colors) {
    positions_ = std::move(positions);
    normals_ = std::move(normals);
    uvs_ = std::move(uvs);
    colors_ = std::move(colors);
    normals_.resize(positions_.size(), glm::vec3(0.0f));
    uvs_.resize(positions_.size(), glm::vec2(0.0f));
    if (!colors_.empty()) colors_.resize(positions_.size(), glm::vec4(1.0f));
    recalculateBounds();
    ++version_;
}

// Both checks come before any change, so a refused list leaves the old one and the version as they
// were.
bool Mesh::setIndices(std::vector<uint32_t> indices, size_t subMesh) {
    if (indices.size() % 3 != 0) {
        Log::error("Mesh '" + name_ + "': an index list of " + std::to_string(indices.size()) +
                   " entries is not made of whole triangles");
        return false;
    }
    for (uint32_t i : indices) {
        if (i >= positions_.size()) {
            Log::error("Mesh '" + name_ + "': index " + std::to_string(i) + " is past the last of " +
                       std::to_string(positions_.size()) + " vertices");
            return false;
        }
    }
    // Sub-meshes skipped over by this growth stay empty: setting number 2 on a new mesh leaves
    // number 1 without triangles.
    if (subMesh >= subMeshes_.size()) subMeshes_.resize(subMesh + 1);
    subMeshes_[subMesh] = std::move(indices);
    ++version_;
    return true;
}

// At least one sub-mesh remains, even for a count of 0; shrinking drops the last lists with their
// indices.
void Mesh::setSubMeshCount(size_t count) {
    subMeshes_.resize(std::max<size_t>(count, 1));
    ++version_;
}

void Mesh::recalculateNormals() {
    std::vector<glm::vec3> sum(positions_.size(), glm::vec3(0.0f));
    for (const auto& list : subMeshes_) {
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            const glm::vec3& a = positions_[list[i]];
            const glm::vec3& b = positions_[list[i + 1]];
            const glm::vec3& c = positions_[list[i + 2]];
            // Clockwise front faces in left-handed axes: (b - a) x (c - a)
            // points out of the front. The length weights big faces more.
            glm::vec3 n = glm::cross(b - a, c - a);
            sum[list[i]] += n;
            sum[list[i + 1]] += n;
            sum[list[i + 2]] += n;
        }
    }
    for (size_t i = 0; i < sum.size(); ++i) {
        // A vertex that no triangle uses, or whose faces cancel out, has no direction to normalise
        // and gets straight up.
        float len = glm::length(sum[i]);
        normals_[i] = len > 0.0f ? sum[i] / len : glm::vec3(0, 1, 0);
    }
    ++version_;
}

void Mesh::recalculateBounds() {
    if (positions_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from inverted extremes lets the first position replace both corners.
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    for (const auto& p : positions_) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_ = {lo, hi};
}

}  // namespace engine
