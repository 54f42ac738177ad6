#include "tools/soundgen/StereoSignal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

void StereoSignal::add(const Signal& part, double atSeconds, float gain, float pan, bool wrap) {
    // Scaled so a centred part keeps its mono level on each side.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    left_.add(part, atSeconds, gain * static_cast<float>(std::numbers::sqrt2 * std::cos(angle)), wrap);
    right_.add(part, atSeconds, gain * static_cast<float>(std::numbers::sqrt2 * std::sin(angle)), wrap);
}

void StereoSignal::add(const StereoSignal& other, float gain) {
    left_.add(other.left_, 0.0, gain);
    right_.add(other.right_, 0.0, gain);
}

StereoSignal StereoSignal::pingPongEchoes(double delaySeconds, float feedback) const {
    const size_t n = size();
    StereoSignal echoes(seconds());
    const size_t delay = static_cast<size_t>(std::lround(delaySeconds * kRate));
    if (n == 0 || delay == 0 || delay >= n) return echoes;
    feedback = std::clamp(feedback, 0.0f, 0.95f);
    // The left input comes back on the right one delay later, then on the
    // left, and so on, `feedback` times quieter at each bounce. The echoes of
    // a loop are a loop too: going round the ring until the repeats have died
    // below what a 16-bit file holds gives the echoes of the loop playing for
    // ever, seam included. Each frame's last write comes at least that many
    // bounces after the first pass.
    Signal& toLeft = echoes.left_;
    Signal& toRight = echoes.right_;
    const double bounces = feedback > 0.0f ? std::ceil(std::log(1e-5) / std::log(feedback)) : 1.0;
    const size_t steps = n + static_cast<size_t>(bounces) * delay;
    for (size_t k = 0; k < steps; ++k) {
        const size_t i = k % n;
        const size_t from = (i + n - delay) % n;
        toRight[i] = left_[from] + feedback * toLeft[from];
        toLeft[i] = right_[from] + feedback * toRight[from];
    }
    return echoes;
}

void StereoSignal::saturate(float drive) {
    left_.saturate(drive);
    right_.saturate(drive);
}

void StereoSignal::normalize(float target) {
    float p = peak();
    if (p <= 0.0f) return;
    left_.scale(target / p);
    right_.scale(target / p);
}

float StereoSignal::peak() const { return std::max(left_.peak(), right_.peak()); }

double StereoSignal::rms() const { return std::sqrt(0.5 * (left_.rms() * left_.rms() + right_.rms() * right_.rms())); }

}  // namespace soundgen
