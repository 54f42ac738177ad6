#include "game/screens/CountUp.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Engine.h"
#include "engine/tween/Tweener.h"

namespace screens {

void CountUp::start(engine::GameObject& page, int target, double delaySeconds, const char* callback) {
    target_ = std::max(target, 0);
    started_ = true;
    engine::ValueTween t;
    t.from = 0.0f;
    t.to = static_cast<float>(target_);
    t.delay = delaySeconds;
    t.duration = kDuration;
    t.onUpdate = callback;
    engine::Engine::current().tweens().valueTo(page, t);
}

int CountUp::shown(float value) const {
    // The tween's last value is exactly its end point and every value before
    // it falls short of it. A target too large for a float to hold exactly
    // shares its end point with its neighbours, so the end is told by the
    // value, and the figure it stands for is the whole-number target.
    if (!(value < static_cast<float>(target_))) return target_;
    const double whole = std::floor(static_cast<double>(value));
    return static_cast<int>(std::clamp(whole, 0.0, static_cast<double>(target_ - 1)));
}

}  // namespace screens
