// The master bus's limiter on signals made in code: untouched below its
// ceiling, never above it, and smooth on the way down and back up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/PeakLimiter.h"

namespace engine::test {
namespace {

constexpr int kRate = 44100;

// Interleaved stereo frames with `left(i)` and `right(i)`.
std::vector<float> stereo(size_t frames, const std::function<float(size_t)>& left,
                          const std::function<float(size_t)>& right) {
    std::vector<float> s(2 * frames);
    for (size_t i = 0; i < frames; ++i) {
        s[2 * i] = left(i);
        s[2 * i + 1] = right(i);
    }
    return s;
}

float sine(size_t i, double hz, float level) {
    return level * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
}

// Runs `input` through the limiter in buffers of `buffer` frames; returns the
// output and the gain after each buffer.
struct Limited {
    std::vector<float> out;
    std::vector<float> gains;
};
Limited limit(PeakLimiter& limiter, std::vector<float> input, size_t buffer = 512) {
    Limited run;
    const size_t frames = input.size() / 2;
    for (size_t at = 0; at < frames; at += buffer) {
        limiter.process(input.data() + 2 * at, std::min(buffer, frames - at));
        run.gains.push_back(limiter.gain());
    }
    run.out = std::move(input);
    return run;
}

TEST(PeakLimiterTest, BelowTheCeilingTheSoundOnlyComesOutLater) {
    PeakLimiter limiter(kRate);
    const size_t lag = limiter.latencyFrames();
    EXPECT_NEAR(static_cast<double>(lag) / kRate, limiter.settings().lookAhead, 2.0 / kRate);
    auto input = stereo(4000, [](size_t i) { return sine(i, 440.0, 0.85f); }, [](size_t i) { return sine(i, 97.0, -0.6f); });
    Limited run = limit(limiter, input);
    for (size_t i = 0; i + lag < 4000; ++i) {
        ASSERT_EQ(run.out[2 * (i + lag)], input[2 * i]) << "frame " << i;
        ASSERT_EQ(run.out[2 * (i + lag) + 1], input[2 * i + 1]) << "frame " << i;
    }
    for (size_t i = 0; i < lag; ++i) ASSERT_EQ(run.out[2 * i], 0.0f) << "silence while the look-ahead fills";
}

TEST(PeakLimiterTest, NoSampleLeavesAboveTheCeiling) {
    struct Case {
        const char* what;
        std::function<float(size_t)> left, right;
    };
    const std::vector<Case> cases = {
        {"a single spike of 4 among quiet samples", [](size_t i) { return i == 3000 ? 4.0f : 0.1f; },
         [](size_t) { return 0.1f; }},
        {"a steady sine at twice full scale", [](size_t i) { return sine(i, 220.0, 2.0f); },
         [](size_t i) { return sine(i, 220.0, 2.0f); }},
        {"loud only on the right", [](size_t) { return 0.2f; }, [](size_t i) { return sine(i, 1000.0, 3.0f); }},
        {"bursts that start and stop at once", [](size_t i) { return (i / 700) % 2 ? sine(i, 150.0, 1.8f) : 0.0f; },
         [](size_t i) { return (i / 300) % 3 ? 0.0f : -1.5f; }},
        {"the highest frequency, alternating ±1.3", [](size_t i) { return i % 2 ? 1.3f : -1.3f; },
         [](size_t i) { return i % 2 ? -1.3f : 1.3f; }},
    };
    for (const Case& c : cases) {
        for (size_t buffer : {1u, 37u, 512u}) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(buffer) + "-frame buffers");
            PeakLimiter limiter(kRate);
            Limited run = limit(limiter, stereo(20000, c.left, c.right), buffer);
            float peak = 0.0f;
            for (float s : run.out) peak = std::max(peak, std::abs(s));
            EXPECT_LE(peak, limiter.settings().ceiling);
            EXPECT_GT(peak, 0.5f * limiter.settings().ceiling) << "turned down, not silenced";
        }
    }
}

TEST(PeakLimiterTest, ALoudSineIsScaledDownWholeNotFlattened) {
    PeakLimiter limiter(kRate);
    const size_t lag = limiter.latencyFrames();
    auto input = stereo(44100, [](size_t i) { return sine(i, 220.0, 2.0f); }, [](size_t i) { return sine(i, 220.0, 2.0f); });
    Limited run = limit(limiter, input);
    // Once settled, every sample is the input times one and the same gain:
    // the wave keeps its shape, its crests just under the ceiling.
    const float gain = limiter.settings().ceiling / 2.0f;
    for (size_t i = 4410; i + lag < 44100; ++i)
        ASSERT_NEAR(run.out[2 * (i + lag)], input[2 * i] * gain, 2e-3f) << "frame " << i;
}

TEST(PeakLimiterTest, TheGainFallsOverTheLookAheadAndComesBackSlowlyToExactlyOne) {
    PeakLimiter limiter(kRate);
    const size_t window = limiter.latencyFrames() + 1;
    // A short loud burst at 0.5 s in steady quiet sound.
    const size_t burst = 22050, burstLength = 441;
    Limited run = limit(limiter, stereo(
                                 5 * 44100, [&](size_t i) { return i >= burst && i < burst + burstLength ? 1.78f : 0.3f; },
                                 [](size_t) { return 0.3f; }),
                       1);
    const float low = *std::min_element(run.gains.begin(), run.gains.end());
    EXPECT_NEAR(low, 0.5f, 0.01f);

    // Down: a straight ramp one look-ahead long, never a step.
    float steepest = 0.0f;
    for (size_t i = 1; i < run.gains.size(); ++i) steepest = std::max(steepest, run.gains[i - 1] - run.gains[i]);
    EXPECT_LE(steepest, (1.0f - low) / static_cast<float>(window) * 1.01f);

    // Up: never falling back, not in a jump, most of the way after one
    // release time and exactly 1 well after.
    const size_t after = burst + burstLength + window;
    const size_t releaseFrames = static_cast<size_t>(limiter.settings().release * kRate);
    for (size_t i = after + 1; i < run.gains.size(); ++i) ASSERT_GE(run.gains[i], run.gains[i - 1]) << "frame " << i;
    EXPECT_LT(run.gains[after + releaseFrames / 10], 0.6f) << "no sudden return";
    EXPECT_GT(run.gains[after + releaseFrames], 0.75f);
    EXPECT_EQ(run.gains.back(), 1.0f);
}

}  // namespace
}  // namespace engine::test
