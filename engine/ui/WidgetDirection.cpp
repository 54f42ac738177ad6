/*
 * Turns a local point into a clamped 0 to 1 fraction of a rectangle's extent along a widget's
 * direction.
 */
#include "engine/ui/WidgetDirection.h"

#include <algorithm>

namespace engine {

float fractionAlong(WidgetDirection d, const Rect& r, glm::vec2 local) {
    const float length = isVertical(d) ? r.height : r.width;
    if (length <= 0.0f) return 0.0f;
    float f = isVertical(d) ? (local.y - r.y) / length : (local.x - r.x) / length;
    f = std::clamp(f, 0.0f, 1.0f);
    // Under RightToLeft, a point a quarter of the width from r.x gives 0.75.
    return isReversed(d) ? 1.0f - f : f;
}

}  // namespace engine
