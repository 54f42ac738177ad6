/*
 * Holds one channel of audio as floats and shapes it in place; none of these methods changes its
 * length. Parts are mixed in by sample index, and the level and fade steps then rewrite the same
 * buffer, so their order changes the result. Nothing is clamped here, so a mix may pass 1 in
 * either direction.
 */
#include "tools/soundgen/Signal.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Signal::Signal(double seconds) : samples_(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f) {}

void Signal::add(const Signal& part, double atSeconds, float gain, bool wrap) {
    if (samples_.empty()) return;
    long start = std::lround(atSeconds * kRate);
    const long n = static_cast<long>(samples_.size());
    for (size_t i = 0; i < part.size(); ++i) {
        long at = start + static_cast<long>(i);
        if (wrap) {
            // The remainder keeps the sign of its left operand, so a part starting before zero
            // needs the second step: with n = 100, -3 stays -3 and then becomes 97.
            at %= n;
            if (at < 0) at += n;
        } else if (at < 0 || at >= n) {
            continue;
        }
        samples_[static_cast<size_t>(at)] += part[i] * gain;
    }
}

void Signal::removeOffset() {
    if (samples_.empty()) return;
    double sum = 0.0;
    for (float v : samples_) sum += v;
    const float mean = static_cast<float>(sum / static_cast<double>(samples_.size()));
    for (float& v : samples_) v -= mean;
}

void Signal::scale(float gain) {
    for (float& s : samples_) s *= gain;
}

void Signal::saturate(float drive) {
    // Dividing by tanh(drive) keeps a full-scale sample at 1 while quieter ones are lifted: with
    // drive 2, 0.5 becomes about 0.79.
    const float norm = std::tanh(drive);
    for (float& s : samples_) s = std::tanh(s * drive) / norm;
}

void Signal::normalize(float target) {
    float p = peak();
    if (p > 0.0f) scale(target / p);
}

void Signal::fadeIn(double seconds) {
    size_t n = std::min(samples_.size(), static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) samples_[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void Signal::fadeOut(double seconds) {
    size_t n = std::min(samples_.size(), static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

float Signal::peak() const {
    float p = 0.0f;
    for (float s : samples_) p = std::max(p, std::abs(s));
    return p;
}

double Signal::rms() const {
    if (samples_.empty()) return 0.0;
    double sum = 0.0;
    for (float s : samples_) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples_.size()));
}

}  // namespace soundgen
