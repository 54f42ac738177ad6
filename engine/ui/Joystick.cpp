/*
 * Turns a pointer position into a deflection inside the unit circle. Press and drag go through
 * follow(), release and disable go straight to set() with zero, and set() alone updates the value,
 * the handle and the virtual axes, which keeps the three in step.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"

namespace engine {

float Joystick::effectiveRadius() const {
    if (radius > 0.0f) return radius;
    const RectTransform* rt = getComponent<RectTransform>();
    return rt ? std::min(rt->rect().width, rt->rect().height) * 0.5f : 0.0f;
}

float Joystick::handleTravel() const {
    const RectTransform* base = getComponent<RectTransform>();
    const RectTransform* knob = handle.get();
    if (!base) return 0.0f;
    const float baseHalf = std::min(base->rect().width, base->rect().height) * 0.5f;
    const float knobHalf = knob ? std::min(knob->rect().width, knob->rect().height) * 0.5f : 0.0f;
    // A base 200 wide with a handle 80 wide leaves 100 - 40 = 60.
    return std::max(baseHalf - knobHalf, 0.0f);
}

void Joystick::follow(const PointerEvent& e) {
    const RectTransform* rt = getComponent<RectTransform>();
    const float r = effectiveRadius();
    if (!rt || r <= 0.0f) return;
    const auto local = rt->screenToLocal(e.position);
    if (!local) return;
    glm::vec2 offset = *local - rt->rect().center();
    const float len = glm::length(offset);
    // Limits the length, not each axis, so the direction survives: with r 50, (80, 60) becomes
    // (40, 30) and the value (0.8, 0.6).
    if (len > r) offset *= r / len;
    set(offset / r);
}

void Joystick::set(glm::vec2 v) {
    value_ = v;
    if (RectTransform* h = handle.get()) h->setAnchoredPosition(v * handleTravel());
    if (Engine* engine = Engine::currentOrNull()) {
        engine->input().virtualInput().setAxis(horizontalAxis, v.x);
        engine->input().virtualInput().setAxis(verticalAxis, v.y);
    }
}

}  // namespace engine
