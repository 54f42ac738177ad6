/*
 * Blends two colours channel by channel, alpha included, limiting t but not the channels.
 */
#include "engine/render/Color.h"

#include <algorithm>

namespace engine {

Color Color::lerp(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
