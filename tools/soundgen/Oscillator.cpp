#include "tools/soundgen/Oscillator.h"

#include <cmath>
#include <numbers>

#include "tools/soundgen/Signal.h"

namespace soundgen {

namespace {

// The correction that rounds off a jump of the naive waveform at phase 0
// over one sample on each side: t is the phase, dt the phase step.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

float Oscillator::next(double hz) {
    const double dt = std::fmin(hz * kDt, 0.5);
    double value = 0.0;
    switch (wave_) {
        case Wave::Sine:
            value = std::sin(2.0 * std::numbers::pi * phase_);
            break;
        case Wave::Saw:
            value = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
            break;
        case Wave::Square:
        case Wave::Triangle: {
            double square = phase_ < 0.5 ? 1.0 : -1.0;
            square += polyBlep(phase_, dt);
            square -= polyBlep(std::fmod(phase_ + 0.5, 1.0), dt);
            if (wave_ == Wave::Square) {
                value = square;
                break;
            }
            // A leaky integral of the band-limited square is a band-limited triangle.
            triangleState_ = static_cast<float>(dt * 4.0 * square + (1.0 - dt) * triangleState_);
            value = triangleState_;
            break;
        }
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return static_cast<float>(value);
}

}  // namespace soundgen
