/*
 * Synthesises single notes, a chord and drum hits, each as a new Signal. Every function makes its
 * own oscillators, filters or noise source, so nothing carries over between calls. Each fills its
 * buffer sample by sample: raw waves or noise, often a filter, then a loudness curve. Held notes
 * shape that curve with gate() and lengthen the buffer by their release, while the bell, the sonar
 * ping and the drums fade through decay() alone.
 */
#include "tools/soundgen/Instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundgen/Biquad.h"
#include "tools/soundgen/Envelope.h"
#include "tools/soundgen/Rng.h"

namespace soundgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Attack, then full level until `seconds`, then a linear release.
double gate(double t, double attack, double seconds, double release) {
    if (t < attack) return t / attack;
    if (t < seconds) return 1.0;
    // With seconds 1.0 and release 0.05, t = 1.025 gives 0.5. The floor at zero stops a later t
    // from going negative and bringing the wave back upside down.
    return std::max(0.0, 1.0 - (t - seconds) / release);
}

}  // namespace

Signal bassNote(double hz, double seconds) {
    const double release = 0.05;
    Signal out(seconds + release);
    Oscillator saw(Wave::Saw), sub(Wave::Sine);
    Biquad filter(FilterShape::LowPass, 800.0, 1.1);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) * kDt;
        // The cutoff falls from 1320 Hz towards 220 Hz and is near 625 Hz after 0.07 s, so the
        // note starts bright and settles into a dull hum.
        filter.tune(220.0 + 1100.0 * decay(t, 0.07), 1.1);
        float raw = 0.55f * saw.next(hz) + 0.6f * sub.next(hz * 0.5);
        out[i] = filter.process(raw) * static_cast<float>(gate(t, 0.004, seconds, release));
    }
    return out;
}

// `voices` and `rates` grow together, two entries a note, so one index finds both an oscillator
// and its frequency. `hz` needs at least one note, because the level is divided by the voice
// count.
Signal padChord(const std::vector<double>& hz, double seconds) {
    const double attack = 0.35, release = 0.6;
    Signal out(seconds + release);
    std::vector<Oscillator> voices;
    std::vector<double> rates;
    for (size_t k = 0; k < hz.size(); ++k) {
        // Two saws a few cents apart beat slowly against each other: the
        // chorus that makes a pad sound wide even in mono.
        voices.emplace_back(Wave::Saw, 0.13 * static_cast<double>(k));
        rates.push_back(hz[k] * 1.0035);
        voices.emplace_back(Wave::Saw, 0.61 * static_cast<double>(k));
        rates.push_back(hz[k] * 0.9965);
    }
    Biquad filter(FilterShape::LowPass, 1000.0, 0.8);
    // Three notes make six voices and a factor of 0.5 / 6, which keeps a larger chord from growing
    // louder.
    const float norm = 0.5f / static_cast<float>(voices.size());
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) * kDt;
        // The cutoff sways between 550 and 1250 Hz once in about 3.3 s, slow enough that retuning
        // every 32 samples follows it and spares the trigonometry in tune().
        if (i % 32 == 0) filter.tune(900.0 + 350.0 * std::sin(kTwoPi * 0.3 * t), 0.8);
        float sum = 0.0f;
        for (size_t v = 0; v < voices.size(); ++v) sum += voices[v].next(rates[v]);
        out[i] = filter.process(sum * norm) * static_cast<float>(gate(t, attack, seconds, release));
    }
    return out;
}

Signal leadNote(double hz, double seconds, Wave wave) {
    const double release = 0.09;
    Signal out(seconds + release);
    Oscillator main(wave), soft(Wave::Triangle);
    Biquad filter(FilterShape::LowPass, 3000.0, 0.9);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) * kDt;
        // Vibrato waits 0.12 s, then deepens to its full 0.6 % by 0.32 s; at 440 Hz that is about
        // 2.6 Hz either way. Short notes therefore stay steady.
        double depth = 0.006 * std::clamp((t - 0.12) / 0.2, 0.0, 1.0);
        double f = hz * (1.0 + depth * std::sin(kTwoPi * 5.5 * t));
        float raw = 0.45f * main.next(f) + 0.55f * soft.next(f);
        double level = (0.7 + 0.3 * decay(t, 0.15)) * gate(t, 0.008, seconds, release);
        out[i] = filter.process(raw) * static_cast<float>(level);
    }
    return out;
}

Signal pluckNote(double hz, double seconds, uint64_t seed) {
    const double release = 0.25;
    Signal out(seconds + release);
    Rng rng(seed);
    // The loop's length sets the pitch, so the pitch is rounded to a whole number of samples. At
    // least two are needed for a sample to have a neighbour to average with.
    size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(kRate / hz)));
    std::vector<float> line(period);
    // A softened noise burst: plucks of nylon rather than wire.
    float last = 0.0f;
    for (float& s : line) {
        last = 0.5f * last + 0.5f * rng.noise();
        s = last;
    }
    size_t at = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) * kDt;
        size_t next = (at + 1) % period;
        float value = line[at];
        // Each trip round the loop averages neighbours and loses a little level, so high harmonics
        // die first and the string mellows as it fades. `value` is taken beforehand, so the first
        // trip plays the untouched burst.
        line[at] = 0.996f * 0.5f * (line[at] + line[next]);
        at = next;
        out[i] = value * static_cast<float>(gate(t, 0.001, seconds, release));
    }
    return out;
}

Signal electricPiano(double hz, double seconds) {
    const double release = 0.2;
    Signal out(seconds + release);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) * kDt;
        // The modulator runs at the carrier's own frequency, which keeps the overtones harmonic.
        // The index sets their strength: 2.5 at the strike, about 1.1 after 0.2 s, then towards
        // 0.3.
        double index = 0.3 + 2.2 * decay(t, 0.2);
        double modulator = std::sin(kTwoPi * hz * t);
        double carrier = std::sin(kTwoPi * hz * t + index * modulator);
        double level = decay(t, 1.4) * gate(t, 0.002, seconds, release);
        out[i] = static_cast<float>(carrier * level);
    }
    return out;
}

Signal bell(double hz, double seconds) {
    Signal out(seconds);
    struct Partial {
        double ratio, level, tau;
    };
    // The upper ratios are not whole numbers, which gives the metallic colour, and higher partials
    // fade sooner.
    const Partial partials[] = {{1.0, 1.0, 0.9}, {2.0, 0.5, 0.6}, {2.76, 0.35, 0.4}, {4.07, 0.2, 0.25}, {5.4, 0.12, 0.15}};
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) * kDt;
        double sum = 0.0;
        for (const Partial& p : partials) sum += p.level * std::sin(kTwoPi * hz * p.ratio * t) * decay(t, p.tau);
        // The levels add up to 2.17, so halving bounds the peak at about 1.09.
        out[i] = static_cast<float>(sum * 0.5 * std::min(1.0, t / 0.002));
    }
    return out;
}

Signal chime(double hz, double seconds) {
    const double release = 0.25;
    Signal out(seconds + release);
    Oscillator square(Wave::Square), tri(Wave::Triangle), octave(Wave::Sine);
    Biquad filter(FilterShape::LowPass, 5000.0, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) * kDt;
        float raw = 0.3f * square.next(hz) + 0.5f * tri.next(hz) + 0.25f * octave.next(hz * 2.0);
        // The level drops from the strike towards 0.35 and holds there until the release.
        double level = (0.35 + 0.65 * decay(t, 0.12)) * gate(t, 0.003, seconds, release);
        out[i] = filter.process(raw) * static_cast<float>(level);
    }
    return out;
}

Signal sonarPing(double hz, double seconds) {
    Signal out(seconds);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) * kDt;
        // The echo: a quieter, later copy returning from far away.
        double direct = decay(t, 0.35);
        // decay() returns 0 for negative times, so the echo is silent until 0.42 s. It enters at
        // 0.35, when the direct sound has fallen to about 0.30.
        double echo = 0.35 * decay(t - 0.42, 0.5);
        double attack = std::min(1.0, t / 0.004);
        out[i] = static_cast<float>(std::sin(kTwoPi * hz * t) * (direct + echo) * attack);
    }
    return out;
}

Signal kick() {
    Signal out(0.45);
    Oscillator body(Wave::Sine);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) * kDt;
        float v = body.next(glide(t, 0.09, 140.0, 45.0)) * static_cast<float>(decay(t, 0.16));
        // tanh rounds the peaks, turning 1.8 into about 0.95, and keeps the output within 1 either
        // way.
        out[i] = std::tanh(1.8f * v);
    }
    return out;
}

Signal snare(uint64_t seed) {
    Signal out(0.3);
    Rng rng(seed);
    Oscillator tone(Wave::Sine);
    Biquad band(FilterShape::BandPass, 1900.0, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) * kDt;
        float rattle = band.process(rng.noise()) * static_cast<float>(decay(t, 0.08));
        // The drum's tone dies faster than the noise, so the rattle makes the tail.
        float body = tone.next(glide(t, 0.03, 240.0, 180.0)) * static_cast<float>(decay(t, 0.045));
        out[i] = 1.6f * rattle + 0.6f * body;
    }
    return out;
}

Signal hat(uint64_t seed, bool open) {
    Signal out(open ? 0.4 : 0.12);
    Rng rng(seed);
    Biquad high(FilterShape::HighPass, 6500.0, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) * kDt;
        // The decay follows the length: a closed hat has fallen to about 0.4 % where its buffer
        // ends, an open one to about 4 %.
        out[i] = high.process(rng.noise()) * static_cast<float>(decay(t, open ? 0.12 : 0.022));
    }
    return out;
}

}  // namespace soundgen
