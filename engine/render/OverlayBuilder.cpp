#include "engine/render/OverlayBuilder.h"

namespace engine {

void OverlayBuilder::use(const std::shared_ptr<const Texture>& texture) {
    const std::shared_ptr<const Texture>& t = texture ? texture : Texture::white();
    auto& batches = frame_.overlayBatches;
    if (batches.empty() || batches.back().texture != t) {
        batches.push_back({t, static_cast<uint32_t>(frame_.overlayVertices.size()), 0});
    }
}

void OverlayBuilder::triangle(const OverlayVertex& a, const OverlayVertex& b, const OverlayVertex& c,
                              const std::shared_ptr<const Texture>& texture) {
    use(texture);
    frame_.overlayVertices.insert(frame_.overlayVertices.end(), {a, b, c});
    frame_.overlayBatches.back().vertexCount += 3;
}

void OverlayBuilder::quad(const glm::vec2 corners[4], const glm::vec2 uvs[4], Color color,
                          const std::shared_ptr<const Texture>& texture) {
    OverlayVertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {corners[i], uvs[i], color};
    triangle(v[0], v[1], v[2], texture);
    triangle(v[0], v[2], v[3], texture);
}

void OverlayBuilder::rect(const Rect& r, const glm::mat3& m, const Rect& uv, Color color,
                          const std::shared_ptr<const Texture>& texture) {
    auto map = [&](float x, float y) {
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
