/*
 * Keeps a renderer's material list and its place in a registry shared by the class, which enabling
 * joins and disabling leaves. Materials stay shared until a caller asks for a private first one,
 * and the world box is worked out afresh from the mesh filter and transform on each call.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

ComponentRegistry<MeshRenderer>& MeshRenderer::registry() {
    static ComponentRegistry<MeshRenderer> r;
    return r;
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
    // The new first material is shared again, so the next material() call must clone it.
    ownsFirst_ = false;
}

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownsFirst_ = false;
}

std::shared_ptr<Material> MeshRenderer::material() {
    if (materials_.empty() || !materials_.front()) return nullptr;
    // Cloning once keeps earlier edits; later calls return the same copy.
    if (!ownsFirst_) {
        materials_.front() = materials_.front()->clone();
        ownsFirst_ = true;
    }
    return materials_.front();
}

Bounds MeshRenderer::worldBounds() const {
    auto* filter = getComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return {};
    const Bounds& local = filter->sharedMesh()->bounds();
    const glm::mat4& m = transform().localToWorldMatrix();
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick min or max per axis: i = 5 takes max x, min y, max z. All eight
        // corners are needed because rotation can make any of them the extreme.
        glm::vec3 corner((i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                         (i & 4) ? local.max.z : local.min.z);
        glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return {lo, hi};
}

void MeshRenderer::onEnable() { registry().add(this); }
void MeshRenderer::onDisable() { registry().remove(this); }

}  // namespace engine
