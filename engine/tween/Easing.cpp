/*
 * Turns a progress value into an eased fraction: the input is clamped first, then one stateless
 * formula is chosen by curve.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>

namespace engine {

float applyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float kPi = 3.14159265358979f;
    switch (ease) {
    case Ease::Linear: return t;
    // The exponential curves are pinned to exactly 0 and 1 at the ends, so a
    // tween reports its target value exactly.
    case Ease::EaseOutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    // Unpinned, t = 0 would give 2^-10, about 0.001.
    case Ease::EaseInExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::EaseInOutExpo:
        if (t <= 0.0f || t >= 1.0f) return t;
        // The halves meet at t = 0.5, where both give 0.5.
        return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::EaseInQuad: return t * t;
    case Ease::EaseOutQuad: return t * (2.0f - t);
    case Ease::EaseInOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::EaseInOutSine: return 0.5f * (1.0f - std::cos(kPi * t));
    case Ease::EaseOutBack: {
        constexpr float s = 1.70158f;
        float u = t - 1.0f;
        // Exceeds 1 before settling: t = 0.5 gives u = -0.5 and about 1.088.
        return 1.0f + u * u * ((s + 1.0f) * u + s);
    }
    }
    // Reached only by a value outside the enumerators, which is eased linearly.
    return t;
}

}  // namespace engine
