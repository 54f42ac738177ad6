/*
 * Keeps the enabled blobs in one shared registry and picks from it those closest to a viewpoint.
 */
#include "engine/render/BlobShadow.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

ComponentRegistry<BlobShadow>& BlobShadow::registry() {
    static ComponentRegistry<BlobShadow> r;
    return r;
}

void BlobShadow::onEnable() { registry().add(this); }
void BlobShadow::onDisable() { registry().remove(this); }

std::vector<BlobShadow*> BlobShadow::nearest(const glm::vec3& eye, size_t count) {
    std::vector<std::pair<float, BlobShadow*>> found;
    // Blobs that would darken nothing are dropped before counting, so they take no place from
    // visible ones.
    for (BlobShadow* b : registry().items())
        if (b->isActiveAndEnabled() && b->radius > 0.0f && b->strength > 0.0f)
            found.push_back({glm::length(b->transform().position() - eye), b});
    // The stable sort keeps registry order among equal distances, so ties do not depend on the
    // sort.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<BlobShadow*> out;
    for (size_t i = 0; i < found.size() && i < count; ++i) out.push_back(found[i].second);
    return out;
}

}  // namespace engine
