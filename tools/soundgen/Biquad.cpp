/*
 * Filters a signal one sample at a time. tune() turns a frequency and resonance into coefficients
 * divided through by a0, and leaves the remembered samples alone, so process() carries on smoothly
 * when a sweep retunes it midway.
 */
#include "tools/soundgen/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundgen/Signal.h"

namespace soundgen {

void Biquad::tune(double hz, double q) {
    // The upper limit keeps w at or below 0.9 pi, so sin(w) and alpha stay positive for a positive
    // q and a0 never reaches zero.
    hz = std::clamp(hz, 10.0, kRate * 0.45);
    const double w = 2.0 * std::numbers::pi * hz / kRate;
    const double cosw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    double b0 = 1.0, b1 = 0.0, b2 = 0.0;
    switch (shape_) {
        case FilterShape::LowPass:
            b0 = (1.0 - cosw) / 2.0;
            b1 = 1.0 - cosw;
            b2 = b0;
            break;
        case FilterShape::HighPass:
            b0 = (1.0 + cosw) / 2.0;
            b1 = -(1.0 + cosw);
            b2 = b0;
            break;
        case FilterShape::BandPass:  // unity gain at the centre
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
    }
    const double a0 = 1.0 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0 * cosw / a0;
    a2_ = (1.0 - alpha) / a0;
}

float Biquad::process(float x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

}  // namespace soundgen
