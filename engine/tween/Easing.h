#pragma once
// Easing curves for tweens: t and the result run from 0 to 1.

namespace engine {

enum class Ease {
    Linear,
    EaseOutExpo,  // the default: fast start, long gentle finish
    EaseInExpo,
    EaseInOutExpo,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInOutSine,
    EaseOutBack,  // overshoots a little, then settles
};

float applyEase(Ease ease, float t);

}  // namespace engine
