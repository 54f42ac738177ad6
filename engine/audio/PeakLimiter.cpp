#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

// How the limiter keeps its promise. Each frame wants the gain that brings its
// louder side down to the ceiling (1 when it is below). Three steps turn that
// into the gain actually applied:
//  1. the minimum of the wanted gains over the last `window` frames, so the
//     gain is already down for the whole look-ahead before a peak;
//  2. an envelope that follows that minimum down at once and back up with an
//     exponential release, never above it;
//  3. the average of the envelope over the last `window` frames, which turns
//     the fall into a ramp one look-ahead long instead of a step.
// The input is delayed by window - 1 frames. The average that meets a frame k
// on its way out covers the envelope from k to k + window - 1; each of those
// values is at most the minimum over a window holding k, so at most what k
// wanted, and so is their average: frame k leaves at or below the ceiling.

PeakLimiter::PeakLimiter(int frequency, Settings settings) : settings_(settings) {
    settings_.ceiling = std::isnan(settings_.ceiling) ? 1.0f : std::clamp(settings_.ceiling, 0.01f, 1.0f);
    setFrequency(frequency);
}

PeakLimiter::PeakLimiter(int frequency) : PeakLimiter(frequency, Settings{}) {}

void PeakLimiter::setFrequency(int frequency) {
    const double hz = std::max(frequency, 1);
    window_ = std::max<size_t>(1, static_cast<size_t>(std::lround(std::max(settings_.lookAhead, 0.0) * hz)));
    delayFrames_ = window_ - 1;
    const double releaseFrames = std::max(settings_.release, 0.0) * hz;
    releaseStep_ = releaseFrames < 1.0 ? 1.0 : 1.0 - std::exp(-1.0 / releaseFrames);

    frame_ = 0;
    minimum_.assign(window_, Wanted{0, 1.0f});
    minFront_ = minCount_ = 0;
    smoothed_.assign(window_, 1.0);
    smoothedAt_ = 0;
    belowOne_ = 0;
    smoothedSum_ = static_cast<double>(window_);
    envelope_ = 1.0;
    delay_.assign(2 * delayFrames_, 0.0f);
    delayAt_ = 0;
    lastGain_ = 1.0f;
}

void PeakLimiter::process(float* samples, size_t frames) {
    const float ceiling = settings_.ceiling;
    const size_t w = window_;
    // The running sum is brought back to the exact sum of its values once a
    // buffer, so rounding never builds up over a long game.
    smoothedSum_ = 0.0;
    for (double v : smoothed_) smoothedSum_ += v;

    for (size_t i = 0; i < frames; ++i, ++frame_) {
        float left = samples[2 * i];
        float right = samples[2 * i + 1];
        const float peak = std::max(std::abs(left), std::abs(right));
        const float wanted = peak > ceiling ? ceiling / peak : 1.0f;

        // 1. Sliding minimum: drop the entry that has left the window (first,
        // so the ring of window_ entries always has room), then the ones this
        // frame undercuts.
        if (minCount_ > 0 && frame_ - minimum_[minFront_].frame >= w) {
            minFront_ = (minFront_ + 1) % w;
            --minCount_;
        }
        while (minCount_ > 0 && minimum_[(minFront_ + minCount_ - 1) % w].gain >= wanted) --minCount_;
        minimum_[(minFront_ + minCount_) % w] = Wanted{frame_, wanted};
        ++minCount_;
        const double lowest = minimum_[minFront_].gain;

        // 2. Down at once, up slowly; close enough to the minimum counts as there,
        // so that after a peak the gain comes back to exactly 1.
        if (lowest <= envelope_) {
            envelope_ = lowest;
        } else {
            envelope_ += (lowest - envelope_) * releaseStep_;
            if (lowest - envelope_ < 1e-7) envelope_ = lowest;
        }

        // 3. Average over the window.
        double& oldest = smoothed_[smoothedAt_];
        if (oldest < 1.0) --belowOne_;
        if (envelope_ < 1.0) ++belowOne_;
        smoothedSum_ += envelope_ - oldest;
        oldest = envelope_;
        smoothedAt_ = (smoothedAt_ + 1) % w;
        const float gain =
            belowOne_ == 0 ? 1.0f : std::min(1.0f, static_cast<float>(smoothedSum_ / static_cast<double>(w)));

        // The frame that has waited out the look-ahead leaves with that gain.
        if (delayFrames_ > 0) {
            float* slot = &delay_[2 * delayAt_];
            std::swap(left, slot[0]);
            std::swap(right, slot[1]);
            delayAt_ = (delayAt_ + 1) % delayFrames_;
        }
        lastGain_ = gain;
        if (gain < 1.0f) {
            // The average is below every gain its frame wanted; the clamp only
            // catches a last rounding error of the float product.
            left = std::clamp(left * gain, -ceiling, ceiling);
            right = std::clamp(right * gain, -ceiling, ceiling);
        }
        samples[2 * i] = left;
        samples[2 * i + 1] = right;
    }
}

}  // namespace engine
