/*
 * Hit-tests an element through its RectTransform and converts its points for the overlay.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return getComponent<RectTransform>(); }

bool Graphic::hit(glm::vec2 screenPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->containsScreenPoint(screenPoint);
}

glm::vec2 Graphic::toOverlay(const glm::mat4& m, glm::vec2 local, float screenHeight) {
    const glm::vec4 w = m * glm::vec4(local, 0.0f, 1.0f);
    // Flips y between bottom-left and top-left origins: 700 on an 800 pixel high screen becomes
    // 100.
    return {w.x, screenHeight - w.y};
}

}  // namespace engine
