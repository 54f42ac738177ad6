/*
 * Maps a pointer position to a value in the range and moves the fill and handle by their anchors.
 * Presses and drags take the same path: follow() finds the fraction along the slider,
 * setNormalizedValue() scales it to the range, and setValue() clamps, stores, redraws and then
 * notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

float Slider::clampValue(float v) const {
    if (std::isnan(v)) v = minValue;
    // minValue may be above maxValue, but std::clamp needs its bounds in order.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    v = clampValue(v);
    if (v == value_) return;
    value_ = v;
    refreshVisuals();
    onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    refreshVisuals();
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. A range from 10 down to 0 works too: 7.5 gives -2.5 / -10
    // = 0.25.
    return maxValue == minValue ? 0.0f : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float n) { setValue(minValue + (maxValue - minValue) * n); }

void Slider::follow(const PointerEvent& e) {
    const RectTransform* rt = getComponent<RectTransform>();
    if (!rt) return;
    if (auto local = rt->screenToLocal(e.position)) setNormalizedValue(fractionAlong(direction, rt->rect(), *local));
}

void Slider::refreshVisuals() {
    Selectable::refreshVisuals();
    const float n = normalizedValue();
    const bool vertical = isVertical(direction);
    const bool reversed = isReversed(direction);
    // Builds the min and max anchors from a span along the slider and one across it, swapping x
    // and y when vertical.
    auto along = [&](float a, float b, float fixedMin, float fixedMax) {
        return std::pair{vertical ? glm::vec2(fixedMin, a) : glm::vec2(a, fixedMin),
                         vertical ? glm::vec2(fixedMax, b) : glm::vec2(b, fixedMax)};
    };
    if (RectTransform* fill = fillRect.get()) {
        auto [lo, hi] = reversed ? along(1.0f - n, 1.0f, 0, 1) : along(0.0f, n, 0, 1);
        if (fill->anchorMin() != lo || fill->anchorMax() != hi) fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        const float at = reversed ? 1.0f - n : n;
        // Both anchors meet along the slider, so the handle's length there comes from its
        // sizeDelta alone.
        auto [lo, hi] = along(at, at, 0, 1);
        if (handle->anchorMin() != lo || handle->anchorMax() != hi) {
            handle->setAnchors(lo, hi);
            handle->setAnchoredPosition({0, 0});
        }
    }
}

}  // namespace engine
