/*
 * Breaks rectangles and quads into triangles at the end of the frame's vertex list, and splits
 * that list into consecutive batches. A rect passes its mapped corners to quad, quad makes two
 * triangles, and only triangle writes vertices. It asks use for a texture slot first, which leaves
 * the last batch as the one to extend.
 */
#include "engine/render/OverlayBuilder.h"

#include <algorithm>

namespace engine {

float OverlayBuilder::use(const std::shared_ptr<const Texture>& texture) {
    const std::shared_ptr<const Texture>& t = texture ? texture : Texture::white();
    auto& batches = frame_.overlayBatches;
    // Triangles are only ever appended, never moved to an earlier batch that
    // holds their texture: the overlay blends, so the order drawn is the
    // order added.
    if (!batches.empty()) {
        auto& textures = batches.back().textures;
        const auto found = std::find(textures.begin(), textures.end(), t);
        if (found != textures.end()) return static_cast<float>(found - textures.begin());
        if (textures.size() < static_cast<size_t>(kOverlayTextureSlots)) {
            textures.push_back(t);
            return static_cast<float>(textures.size() - 1);
        }
    }
    // Starts at the current end of the list, so this must run before the vertices are appended:
    // with 6 already there, the batch begins at vertex 6.
    batches.push_back({{t}, static_cast<uint32_t>(frame_.overlayVertices.size()), 0});
    return 0.0f;
}

void OverlayBuilder::triangle(const OverlayVertex& a, const OverlayVertex& b, const OverlayVertex& c,
                              const std::shared_ptr<const Texture>& texture) {
    const float slot = use(texture);
    frame_.overlayVertices.insert(frame_.overlayVertices.end(), {a, b, c});
    // Taken after the insert, which may reallocate and invalidate older iterators.
    auto end = frame_.overlayVertices.end();
    for (auto v = end - 3; v != end; ++v) v->slot = slot;
    frame_.overlayBatches.back().vertexCount += 3;
}

void OverlayBuilder::quad(const glm::vec2 corners[4], const glm::vec2 uvs[4], Color color,
                          const std::shared_ptr<const Texture>& texture) {
    OverlayVertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {corners[i], uvs[i], color};
    triangle(v[0], v[1], v[2], texture);
    // The texture is now in the last batch, so this half shares the first one's batch and slot.
    triangle(v[0], v[2], v[3], texture);
}

void OverlayBuilder::rect(const Rect& r, const glm::mat3& m, const Rect& uv, Color color,
                          const std::shared_ptr<const Texture>& texture) {
    auto map = [&](float x, float y) {
        // The 1 lets the matrix translate; p.z is dropped without a divide, so the matrix must be
        // affine.
        glm::vec3 p = m * glm::vec3(x, y, 1.0f);
        return glm::vec2(p.x, p.y);
    };
    const glm::vec2 corners[4] = {map(r.xMin(), r.yMin()), map(r.xMax(), r.yMin()), map(r.xMax(), r.yMax()),
                                  map(r.xMin(), r.yMax())};
    const glm::vec2 uvs[4] = {{uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()},
                              {uv.xMin(), uv.yMax()}};
    quad(corners, uvs, color, texture);
}

}  // namespace engine
