#pragma once
// The result pages' count-ups: a value running from 0 to a target on the
// page's own object, with the tween facility's default ease, calling a method
// of the page by name with each value as a whole number.

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweener.h"

namespace screens {

inline void startCountUp(engine::GameObject& page, int target, double delaySeconds, const char* callback) {
    engine::ValueTween t;
    t.from = 0.0f;
    t.to = static_cast<float>(target);
    t.delay = delaySeconds;
    t.duration = 1.0;
    t.onUpdate = callback;
    engine::Engine::current().tweens().valueTo(page, t);
}

// The count-ups' timings.
inline constexpr double kKillsDelay = 2.0;  // seconds after the page opens
inline constexpr double kNextDelay = 0.2;   // seconds between one count-up and the next

}  // namespace screens
