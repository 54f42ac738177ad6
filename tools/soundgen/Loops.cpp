#include "tools/soundgen/Loops.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundgen/Biquad.h"
#include "tools/soundgen/Envelope.h"
#include "tools/soundgen/Oscillator.h"
#include "tools/soundgen/Rng.h"

namespace soundgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double timeOf(size_t i) { return static_cast<double>(i) * kDt; }

// Cuts `sound`, rendered `seam` seconds longer than the loop, to the loop's
// length: its overhang fades into the start with equal power, so the sample
// after the last is the one that followed it when rendered. Noise has no
// cycle to line up, and this is what keeps it from stepping at the seam.
Signal closeLoop(const Signal& sound, double seam) {
    const size_t fade = static_cast<size_t>(seam * kRate);
    const size_t length = sound.size() - fade;
    Signal out(static_cast<double>(length) / kRate);
    for (size_t i = 0; i < length; ++i) out[i] = sound[i];
    for (size_t i = 0; i < fade; ++i) {
        const double k = static_cast<double>(i) / static_cast<double>(fade);
        out[i] = static_cast<float>(sound[i] * std::sin(0.5 * std::numbers::pi * k) +
                                    sound[length + i] * std::cos(0.5 * std::numbers::pi * k));
    }
    return out;
}

}  // namespace

Signal engineHum() {
    // Two seconds, so every tone below is a whole number of cycles: the
    // shaft's 30 Hz turn and its harmonics, the five-blade propeller at
    // 150 Hz throbbing four times a second, and a gear whine at 420 Hz.
    constexpr double kLoop = 2.0, kSeam = 0.25;
    Signal sound(kLoop + kSeam);
    Rng rng(41);
    Biquad wash(FilterShape::LowPass, 320.0, 0.8);
    Biquad hiss(FilterShape::BandPass, 1200.0, 1.2);
    for (size_t i = 0; i < sound.size(); ++i) {
        const double t = timeOf(i);
        const double shaft = 0.55 * std::sin(kTwoPi * 30.0 * t) + 0.35 * std::sin(kTwoPi * 60.0 * t + 0.4) +
                             0.22 * std::sin(kTwoPi * 90.0 * t + 1.1) + 0.12 * std::sin(kTwoPi * 120.0 * t + 2.0);
        const double throb = 0.75 + 0.25 * std::sin(kTwoPi * 4.0 * t);
        const double blades = 0.3 * throb * (std::sin(kTwoPi * 150.0 * t) + 0.4 * std::sin(kTwoPi * 300.0 * t + 0.7));
        const double whine = 0.05 * std::sin(kTwoPi * 420.0 * t);
        const double water = 0.5 * wash.process(rng.noise()) * throb + 0.06 * hiss.process(rng.noise());
        sound[i] = static_cast<float>(std::tanh(1.3 * (shaft + blades + whine + water)));
    }
    Signal out = closeLoop(sound, kSeam);
    out.normalize(0.7f);
    return out;
}

StereoSignal ambience() {
    constexpr double kLoop = 6.0, kSeam = 0.5;
    StereoSignal out(kLoop);
    Signal sides[2] = {Signal(kLoop + kSeam), Signal(kLoop + kSeam)};
    for (int side = 0; side < 2; ++side) {
        Rng rng(500 + static_cast<uint64_t>(side));
        Biquad deep(FilterShape::LowPass, 140.0, 0.7);
        Biquad body(FilterShape::BandPass, 420.0, 0.9);
        Signal& s = sides[side];
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = timeOf(i);
            // The swell rises and falls once a loop, the sides out of step.
            const double swell = 0.7 + 0.3 * std::sin(kTwoPi * t / kLoop + side * 2.1);
            s[i] = static_cast<float>(swell * (1.6 * deep.process(rng.noise()) + 0.12 * body.process(rng.noise())));
        }
    }
    // Far hull creaks and bubbles, placed across the field.
    Rng events(77);
    for (int k = 0; k < 7; ++k) {
        const double at = events.range(0.2, kLoop - 0.2);
        const float pan = static_cast<float>(events.range(-0.9, 0.9));
        const bool creak = k % 3 == 0;
        Signal e(creak ? 0.8 : 0.12);
        Oscillator tone(creak ? Wave::Saw : Wave::Sine);
        Biquad soft(FilterShape::LowPass, creak ? 500.0 : 1400.0, 1.5);
        const double from = creak ? events.range(70.0, 110.0) : events.range(500.0, 900.0);
        for (size_t i = 0; i < e.size(); ++i) {
            const double t = timeOf(i);
            const double hz = creak ? from * (1.0 + 0.08 * std::sin(kTwoPi * 3.0 * t)) : from * (1.0 + 6.0 * t);
            const double shape = creak ? std::sin(std::numbers::pi * t / 0.8) : std::min(1.0, t / 0.003) * decay(t, 0.03);
            e[i] = soft.process(tone.next(hz)) * static_cast<float>(shape);
        }
        const float gain = creak ? 0.22f : 0.12f;
        // The sides are closed into loops below, so events go on them directly.
        const float left = gain * std::cos(0.25f * std::numbers::pi_v<float> * (pan + 1.0f));
        const float right = gain * std::sin(0.25f * std::numbers::pi_v<float> * (pan + 1.0f));
        sides[0].add(e, at, left);
        sides[1].add(e, at, right);
    }
    out.left() = closeLoop(sides[0], kSeam);
    out.right() = closeLoop(sides[1], kSeam);
    out.normalize(0.5f);
    return out;
}

}  // namespace soundgen
