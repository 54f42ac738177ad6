#include "tools/soundgen/Effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundgen/Biquad.h"
#include "tools/soundgen/Envelope.h"
#include "tools/soundgen/Instruments.h"
#include "tools/soundgen/Oscillator.h"
#include "tools/soundgen/Rng.h"

namespace soundgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double timeOf(size_t i) { return static_cast<double>(i) * kDt; }

// A gunshot-like hit: a bright crack, a noisy body and a falling thump.
// `size` scales the body and thump times (1 for a machine-gun round).
Signal shot(Rng& rng, double size, double bodyHz) {
    Signal out(0.25 * size + 0.05);
    Biquad crack(FilterShape::HighPass, 1800.0, 0.7);
    Biquad body(FilterShape::LowPass, bodyHz, 0.9);
    Oscillator thump(Wave::Sine);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = timeOf(i);
        float n = rng.noise();
        float c = crack.process(n) * static_cast<float>(decay(t, 0.006));
        float b = body.process(n) * static_cast<float>(decay(t, 0.03 * size));
        float th = thump.next(glide(t, 0.05 * size, 150.0, 55.0)) * static_cast<float>(decay(t, 0.028 * size));
        out[i] = 0.8f * c + 1.3f * b + 0.9f * th;
    }
    return out;
}

}  // namespace

Signal click() {
    Signal out(0.06);
    Rng rng(1);
    Biquad band(FilterShape::BandPass, 4000.0, 1.5);
    Oscillator high(Wave::Sine), low(Wave::Sine);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = timeOf(i);
        float tick = band.process(rng.noise()) * static_cast<float>(decay(t, 0.0015));
        float tone = 0.6f * high.next(1800.0) * static_cast<float>(decay(t, 0.007)) +
                     0.4f * low.next(950.0) * static_cast<float>(decay(t, 0.014));
        out[i] = 1.5f * tick + tone;
    }
    out.normalize(0.7f);
    return out;
}

Signal tick() {
    // A wood block: two inharmonic modes of a hollow block of wood. The
    // countdown plays the clip again each time it ends, so the knock is
    // followed by silence to make up one second: one tick a second.
    Signal knockSound(0.16);
    Rng rng(2);
    Oscillator a(Wave::Sine), b(Wave::Sine);
    for (size_t i = 0; i < knockSound.size(); ++i) {
        double t = timeOf(i);
        float knock = rng.noise() * static_cast<float>(decay(t, 0.0008));
        knockSound[i] = 0.8f * a.next(1250.0) * static_cast<float>(decay(t, 0.025)) +
                        0.35f * b.next(2710.0) * static_cast<float>(decay(t, 0.011)) + 0.5f * knock;
    }
    // What is left of the ring (under 1 %) fades to true silence.
    knockSound.fadeOut(0.04);
    knockSound.normalize(0.7f);
    Signal out(1.0);
    out.add(knockSound, 0.0);
    return out;
}

Signal blast() {
    Signal out(2.2);
    Rng rng(3);
    Biquad crack(FilterShape::HighPass, 1000.0, 0.7);
    Biquad body(FilterShape::LowPass, 2500.0, 0.8);
    Biquad rumble(FilterShape::LowPass, 160.0, 0.7);
    Biquad debris(FilterShape::BandPass, 3000.0, 2.0);
    Oscillator thump(Wave::Sine);
    double debrisLevel = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = timeOf(i);
        if (i % 16 == 0) body.tune(glide(t, 1.4, 2600.0, 140.0), 0.8);
        float n = rng.noise();
        double attack = std::min(1.0, t / 0.004);
        float c = crack.process(n) * static_cast<float>(decay(t, 0.05));
        float b = body.process(n) * static_cast<float>(decay(t, 0.5) * attack);
        float r = rumble.process(n) * static_cast<float>(decay(t, 0.9) * attack);
        float th = thump.next(glide(t, 0.45, 75.0, 32.0)) * static_cast<float>(decay(t, 0.3) * attack);
        // Falling debris: crackles that grow rarer as the blast dies.
        if (rng.chance(0.004 * decay(t, 0.6))) debrisLevel = rng.range(0.3, 1.0) * decay(t, 0.7);
        debrisLevel *= 0.995;
        float d = debris.process(n) * static_cast<float>(debrisLevel);
        out[i] = 0.6f * c + 1.2f * b + 2.2f * r + 1.0f * th + 0.8f * d;
    }
    out.saturate(1.6f);
    out.fadeIn(0.001);
    out.fadeOut(0.3);
    out.normalize(0.9f);
    return out;
}

Signal machinegun() {
    // Six rounds at 11 a second; the loop's length is exactly six intervals,
    // and each round's tail wraps round to the start, so held fire is seamless.
    constexpr int kRounds = 6;
    constexpr double kInterval = 1.0 / 11.0;
    Signal out(kRounds * kInterval);
    Rng rng(4);
    for (int k = 0; k < kRounds; ++k) {
        Signal round = shot(rng, 1.0, rng.range(1100.0, 1500.0));
        out.add(round, k * kInterval + rng.range(0.0, 0.004), static_cast<float>(rng.range(0.85, 1.0)), true);
    }
    out.saturate(1.4f);
    out.normalize(0.85f);
    return out;
}

Signal fire() {
    Signal out(1.5);
    Rng rng(5);
    Biquad crack(FilterShape::HighPass, 800.0, 0.7);
    Biquad body(FilterShape::LowPass, 4000.0, 0.8);
    Biquad tail(FilterShape::LowPass, 300.0, 0.7);
    Oscillator boom(Wave::Sine);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = timeOf(i);
        if (i % 16 == 0) body.tune(glide(t, 0.5, 4000.0, 220.0), 0.8);
        float n = rng.noise();
        float c = crack.process(n) * static_cast<float>(decay(t, 0.012));
        float b = body.process(n) * static_cast<float>(decay(t, 0.22));
        float tl = tail.process(n) * static_cast<float>(decay(t, 0.55) * std::min(1.0, t / 0.05));
        float bm = boom.next(glide(t, 0.3, 95.0, 38.0)) * static_cast<float>(decay(t, 0.32));
        out[i] = 0.9f * c + 1.1f * b + 2.0f * tl + 1.2f * bm;
    }
    // The report rolls back off the water a moment later.
    Signal echo = out;
    out.add(echo, 0.23, 0.25f);
    out.saturate(2.0f);
    out.fadeIn(0.001);
    out.fadeOut(0.25);
    out.normalize(0.9f);
    return out;
}

Signal impact() {
    // A struck steel plate: modes of a free bar (ratios 1, 2.756, 5.404,
    // 8.933) twice, slightly apart, so the two sets beat into a clang.
    Signal out(0.9);
    Rng rng(6);
    Biquad band(FilterShape::BandPass, 3000.0, 1.0);
    struct Mode {
        double ratio, level, tau;
    };
    const Mode modes[] = {{1.0, 1.0, 0.32}, {2.756, 0.6, 0.2}, {5.404, 0.4, 0.11}, {8.933, 0.25, 0.06}};
    for (size_t i = 0; i < out.size(); ++i) {
        double t = timeOf(i);
        double ring = 0.0;
        for (const Mode& m : modes) {
            ring += m.level * std::sin(kTwoPi * 310.0 * m.ratio * t) * decay(t, m.tau);
            ring += 0.7 * m.level * std::sin(kTwoPi * 327.0 * m.ratio * t + 1.0) * decay(t, m.tau * 0.8);
        }
        float hit = band.process(rng.noise()) * static_cast<float>(decay(t, 0.004));
        out[i] = static_cast<float>(ring * std::min(1.0, t / 0.0015)) + 3.0f * hit;
    }
    out.saturate(1.2f);
    out.fadeIn(0.001);
    out.normalize(0.85f);
    return out;
}

Signal sonar() {
    // The boat's own sonar: a clean 1.2 kHz ping with a faint fifth above,
    // and its echo coming back from far rock, softer and duller.
    Signal out(2.6);
    out.add(sonarPing(1200.0, 2.4), 0.0, 0.8f);
    out.add(sonarPing(1800.0, 1.2), 0.0, 0.12f);
    Signal echo = sonarPing(1200.0, 1.6);
    Biquad dull(FilterShape::LowPass, 1500.0, 0.7);
    for (size_t i = 0; i < echo.size(); ++i) echo[i] = dull.process(echo[i]);
    out.add(echo, 0.9, 0.25f);
    out.fadeOut(0.3);
    out.normalize(0.6f);
    return out;
}

Signal coin() {
    // One step of a count-up: a small, bright metal tink, short enough to
    // repeat every frame or two without smearing.
    Signal out(0.09);
    Oscillator a(Wave::Sine), b(Wave::Sine);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = timeOf(i);
        double attack = std::min(1.0, t / 0.001);
        out[i] = static_cast<float>(attack * (0.7 * a.next(2637.0) * decay(t, 0.025) +
                                              0.3 * b.next(3951.0) * decay(t, 0.015)));
    }
    out.fadeOut(0.01);
    out.normalize(0.6f);
    return out;
}

Signal dive() {
    Signal out(1.6);
    Rng rng(7);
    Biquad band(FilterShape::BandPass, 2500.0, 2.0);
    Biquad body(FilterShape::LowPass, 500.0, 0.7);
    Oscillator hum(Wave::Sine);
    const Envelope level({{0.0, 0.0}, {0.25, 1.0}, {1.1, 0.8}, {1.6, 0.0}});
    for (size_t i = 0; i < out.size(); ++i) {
        double t = timeOf(i);
        if (i % 8 == 0) band.tune(glide(t, 1.5, 2600.0, 170.0), 2.0);
        float n = rng.noise();
        float whoosh = band.process(n) * 1.8f + body.process(n) * 0.5f;
        float h = hum.next(glide(t, 1.6, 120.0, 55.0)) * 0.25f;
        out[i] = (whoosh + h) * static_cast<float>(level.at(t));
    }
    out.normalize(0.8f);
    return out;
}

Signal dive2() {
    Signal out(2.0);
    Rng rng(8);
    Biquad rush(FilterShape::LowPass, 600.0, 0.7);
    Biquad hiss(FilterShape::HighPass, 3000.0, 0.7);
    double swell = 0.5;
    const Envelope shape({{0.0, 0.0}, {0.15, 1.0}, {1.5, 0.8}, {2.0, 0.0}});
    for (size_t i = 0; i < out.size(); ++i) {
        double t = timeOf(i);
        float n = rng.noise();
        // The water's surge wanders, as a slow random walk.
        swell = std::clamp(swell + rng.range(-0.002, 0.002), 0.3, 1.0);
        double level = shape.at(t);
        float water = rush.process(n) * static_cast<float>(2.2 * swell * level);
        // The vent valve opens with a hiss of escaping air.
        float air = hiss.process(n) * static_cast<float>(0.5 * decay(t, 0.25) * std::min(1.0, t / 0.01));
        out[i] = water + air;
    }
    // Gurgles: low, large bubbles breaking from the flooding tanks.
    for (int k = 0; k < 28; ++k) {
        double at = rng.range(0.1, 1.7);
        double f0 = rng.range(140.0, 380.0);
        double tau = rng.range(0.03, 0.07);
        Signal g(tau * 5.0);
        double phase = 0.0;
        for (size_t i = 0; i < g.size(); ++i) {
            double t = timeOf(i);
            phase += kTwoPi * f0 * (1.0 + 2.0 * t) * kDt;
            g[i] = static_cast<float>(std::sin(phase) * decay(t, tau));
        }
        out.add(g, at, static_cast<float>(rng.range(0.2, 0.45)));
    }
    out.normalize(0.8f);
    return out;
}

Signal bubbles() {
    Signal out(1.6);
    Rng rng(9);
    for (int k = 0; k < 45; ++k) {
        // Most bubbles come early, as a burst of air breaks up.
        double at = 1.35 * std::pow(rng.uniform(), 1.6);
        double f0 = rng.range(450.0, 1500.0);
        double tau = rng.range(0.012, 0.04);
        // A rising bubble's pitch climbs as it shrinks towards the surface.
        double rise = rng.range(4.0, 12.0);
        Signal b(tau * 6.0);
        double phase = 0.0;
        for (size_t i = 0; i < b.size(); ++i) {
            double t = timeOf(i);
            phase += kTwoPi * f0 * (1.0 + rise * t) * kDt;
            b[i] = static_cast<float>(std::sin(phase) * decay(t, tau) * std::min(1.0, t / 0.001));
        }
        out.add(b, at, static_cast<float>(rng.range(0.25, 1.0)));
    }
    out.fadeOut(0.1);
    out.normalize(0.7f);
    return out;
}

Signal missile() {
    Signal out(1.8);
    Rng rng(10);
    Biquad roar(FilterShape::BandPass, 500.0, 0.9);
    Biquad air(FilterShape::LowPass, 3000.0, 0.7);
    Oscillator pop(Wave::Sine);
    double flutter = 1.0;
    const Envelope shape({{0.0, 0.0}, {0.06, 0.6}, {0.4, 1.0}, {0.8, 0.8}, {1.8, 0.0}});
    for (size_t i = 0; i < out.size(); ++i) {
        double t = timeOf(i);
        // The motor climbs in pitch as it lights, then recedes and dulls.
        if (i % 8 == 0) {
            roar.tune(t < 0.45 ? glide(t, 0.45, 400.0, 1900.0) : glide(t - 0.45, 1.3, 1900.0, 700.0), 0.9);
            air.tune(t < 0.45 ? 4500.0 : glide(t - 0.45, 1.3, 4500.0, 900.0), 0.7);
        }
        // A solid rocket motor crackles: its loudness jitters tens of times a second.
        if (i % 700 == 0) flutter = rng.range(0.7, 1.0);
        float n = rng.noise();
        double level = shape.at(t);
        float motor = (roar.process(n) * 1.6f + air.process(n) * 0.5f) * static_cast<float>(level * flutter);
        float ignition = pop.next(glide(t, 0.08, 180.0, 60.0)) * static_cast<float>(decay(t, 0.05));
        out[i] = motor + 0.9f * ignition;
    }
    out.saturate(1.3f);
    out.normalize(0.85f);
    return out;
}

Signal airstrike() {
    // Two jets fly past 60 m away at 200 m/s, 0.9 s apart. Each is heard
    // louder as it nears, and its turbine whine drops in pitch as it passes
    // (the Doppler shift, with sound at 343 m/s).
    constexpr double kSpeed = 200.0, kSound = 343.0, kNear = 60.0;
    Signal out(4.0);
    const double passes[] = {1.5, 2.4};
    for (int jet = 0; jet < 2; ++jet) {
        Rng rng(11 + static_cast<uint64_t>(jet));
        Biquad roar(FilterShape::LowPass, 1000.0, 0.7);
        Oscillator whine(Wave::Saw);
        Biquad whineFilter(FilterShape::LowPass, 2500.0, 0.7);
        Signal pass(4.0);
        for (size_t i = 0; i < pass.size(); ++i) {
            double t = timeOf(i);
            double x = kSpeed * (t - passes[jet]);
            double distance = std::sqrt(x * x + kNear * kNear);
            double radial = kSpeed * x / distance;  // negative while closing in
            double shift = kSound / (kSound + radial);
            double loud = kNear / distance;
            if (i % 16 == 0) roar.tune(600.0 + 4000.0 * loud * loud, 0.7);
            float r = roar.process(rng.noise()) * 1.8f;
            float w = whineFilter.process(whine.next(700.0 * shift)) * 0.25f;
            pass[i] = (r + w) * static_cast<float>(loud);
        }
        out.add(pass, 0.0, jet == 0 ? 1.0f : 0.8f);
    }
    out.fadeOut(0.4);
    out.saturate(1.2f);
    out.normalize(0.85f);
    return out;
}

}  // namespace soundgen
