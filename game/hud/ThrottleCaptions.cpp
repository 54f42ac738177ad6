/*
 * Recolours each caption from how much of its vertical span overlaps the grip's, measured afresh
 * on every call, so no state is kept. Only y is compared.
 */
#include "game/hud/ThrottleCaptions.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

namespace {

// The element's lowest and highest world y (screen pixels on a screen canvas).
glm::vec2 verticalExtent(const engine::RectTransform& rect) {
    glm::vec3 corners[4];
    rect.worldCorners(corners);
    float low = corners[0].y, high = corners[0].y;
    for (const glm::vec3& c : corners) {
        low = std::min(low, c.y);
        high = std::max(high, c.y);
    }
    return {low, high};
}

}  // namespace

void ThrottleCaptions::lateUpdate() {
    const engine::RectTransform* handle = grip.get();
    if (!handle) return;
    const glm::vec2 g = verticalExtent(*handle);
    for (const auto& ref : captions) {
        engine::Text* caption = ref.get();
        if (!caption) continue;
        const auto* rect = caption->gameObject().getComponent<engine::RectTransform>();
        if (!rect) continue;
        const glm::vec2 c = verticalExtent(*rect);
        // Overlap of the two spans, zero when they are apart. A grip at 110 to 140 over a caption
        // at 100 to 120 covers 10; doubled, that equals the caption's height of 20, so the caption
        // takes onGrip.
        const float covered = std::max(0.0f, std::min(g.y, c.y) - std::max(g.x, c.x));
        caption->color = covered * 2.0f >= c.y - c.x ? onGrip : onTrack;
    }
}
