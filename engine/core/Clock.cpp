/*
 * Measures real seconds between calls on a steady clock, so system time changes cannot make a
 * delta negative.
 */
#include "engine/core/Clock.h"

namespace engine {

double WallClock::frameDelta() {
    auto now = std::chrono::steady_clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return 0.0;
    }
    double delta = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return delta;
}

}  // namespace engine
