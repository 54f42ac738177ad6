#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::beginFrame(double realDelta) {
    realDelta = std::max(0.0, realDelta);
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(realDelta);
    unscaledTime_ += realDelta;
    double scaled = std::min(realDelta, kMaximumDelta) * timeScale_;
    deltaTime_ = static_cast<float>(scaled);
    time_ += scaled;
    // The first frame seeds the average so it does not start from zero.
    smoothDeltaTime_ = frameCount_ == 1 ? deltaTime_ : smoothDeltaTime_ * 0.8f + deltaTime_ * 0.2f;
}

void Time::setFixedStep(double seconds) {
    if (!(seconds == seconds)) return;  // NaN: keep the step
    fixedStep_ = std::clamp(seconds, 0.001, kMaximumDelta);
}

bool Time::nextFixedStep() {
    // A little slack so that 50 frames of exactly 0.02 s make exactly 50 steps
    // despite the rounding of the running sums.
    if (fixedTime_ + fixedStep_ > time_ + 1e-9) return false;
    fixedTime_ += fixedStep_;
    return true;
}

}  // namespace engine
