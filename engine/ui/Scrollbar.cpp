/*
 * Turns presses and drags along a bar into a value from 0 to 1 and places the handle to match. A
 * press first records where the handle was gripped, then it and each drag go through valueAt() and
 * setValue(), which snaps, redraws and notifies only on a change.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

float Scrollbar::snap(float v) const {
    // std::clamp lets NaN through, and NaN never equals value_, so setValue() would notify on
    // every call.
    if (std::isnan(v)) v = 0.0f;
    v = std::clamp(v, 0.0f, 1.0f);
    if (steps_ >= 2) {
        // With 5 steps n is 4, so 0.6 becomes 2.4, rounds to 2 and gives 0.5.
        const float n = static_cast<float>(steps_ - 1);
        // nearbyint rounds halfway cases to even.
        v = std::nearbyint(v * n) / n;
    }
    return v;
}

void Scrollbar::setValue(float v) {
    v = snap(v);
    if (v == value_) return;
    value_ = v;
    refreshVisuals();
    onValueChanged.invoke(value_);
}

void Scrollbar::setValueWithoutNotify(float v) {
    value_ = snap(v);
    refreshVisuals();
}

void Scrollbar::setSize(float s) {
    size_ = std::isnan(s) ? 0.0f : std::clamp(s, 0.0f, 1.0f);
    refreshVisuals();
}

void Scrollbar::setNumberOfSteps(int steps) {
    steps_ = std::clamp(steps, 0, 11);
    // Snaps the current value to the new stops, and notifies listeners if that moves it.
    setValue(value_);
}

float Scrollbar::valueAt(const PointerEvent& e) const {
    const RectTransform* rt = getComponent<RectTransform>();
    if (!rt) return value_;
    const auto local = rt->screenToLocal(e.position);
    if (!local) return value_;
    const float f = fractionAlong(direction, rt->rect(), *local);
    const float travel = 1.0f - size_;
    if (travel <= 0.0f) return value_;
    // May fall outside 0 to 1 when the pointer leaves the bar; snap() clamps it. With size 0.2 and
    // value 0.5 the handle covers 0.4 to 0.6; gripped at 0.55, the offset is 0.05 and (0.55 - 0.05
    // - 0.1) / 0.8 gives 0.5 again, so the press alone moves nothing.
    return (f - grabOffset_ - size_ * 0.5f) / travel;
}

void Scrollbar::pressed(const PointerEvent& e) {
    const RectTransform* rt = getComponent<RectTransform>();
    grabOffset_ = 0.0f;
    if (rt) {
        if (const auto local = rt->screenToLocal(e.position)) {
            const float f = fractionAlong(direction, rt->rect(), *local);
            const float start = value_ * (1.0f - size_);
            // Taken by the handle: keep the grip. Elsewhere: centre it there.
            if (f >= start && f <= start + size_) grabOffset_ = f - (start + size_ * 0.5f);
        }
    }
    setValue(valueAt(e));
}

void Scrollbar::dragged(const PointerEvent& e) { setValue(valueAt(e)); }

void Scrollbar::refreshVisuals() {
    Selectable::refreshVisuals();
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    float start = value_ * (1.0f - size_);
    float end = start + size_;
    // Mirrors the span: 0 to 0.2 becomes 0.8 to 1.
    if (isReversed(direction)) {
        const float s = 1.0f - end;
        end = 1.0f - start;
        start = s;
    }
    const glm::vec2 lo = isVertical(direction) ? glm::vec2(0, start) : glm::vec2(start, 0);
    const glm::vec2 hi = isVertical(direction) ? glm::vec2(1, end) : glm::vec2(end, 1);
    if (handle->anchorMin() != lo || handle->anchorMax() != hi) {
        handle->setSizeDelta({0, 0});
        handle->setAnchors(lo, hi);
        handle->setAnchoredPosition({0, 0});
    }
}

}  // namespace engine
