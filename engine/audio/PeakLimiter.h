#pragma once
// The last stage of the master bus: a look-ahead peak limiter on interleaved
// stereo floats, so that sounds piling up never reach full scale and clip.
// Below its ceiling it passes the sound unchanged, only delayed by its
// look-ahead; ahead of a louder peak it turns the gain down (over the
// look-ahead, so the turn does not click) just far enough that no sample leaves
// above the ceiling, then lets the gain back up smoothly. Only the constructor
// and setFrequency() allocate, so process() may run in an audio callback.

#include <cstddef>
#include <vector>

namespace engine {

class PeakLimiter {
public:
    struct Settings {
        float ceiling = 0.891f;     // the loudest a sample may leave, 0 to 1 (0.891 is -1 dB of full scale)
        double lookAhead = 0.0015;  // seconds; also the delay the limiter adds, and how fast the gain falls
        double release = 0.15;      // seconds for the gain to rise most of the way (63 %) back after a peak
    };

    // frequency in Hz of the sound it will see.
    PeakLimiter(int frequency, Settings settings);
    explicit PeakLimiter(int frequency = 44100);

    // Sets the rate and starts afresh, silent. Allocates.
    void setFrequency(int frequency);
    const Settings& settings() const { return settings_; }
    // Frames by which the output lags the input.
    size_t latencyFrames() const { return delayFrames_; }
    // The gain applied to the last frame that left, 1 when nothing is limited.
    float gain() const { return lastGain_; }

    // Limits `frames` stereo frames in place (2 × frames floats).
    void process(float* samples, size_t frames);

private:
    // One entry of the sliding minimum of the wanted gains over the look-ahead.
    struct Wanted {
        size_t frame;
        float gain;
    };

    Settings settings_;
    size_t window_ = 1;       // look-ahead in frames, at least 1
    size_t delayFrames_ = 0;  // window_ - 1
    double releaseStep_ = 0.0;

    size_t frame_ = 0;  // frames seen since the start
    // Wanted gains still inside the window, increasing from front to back:
    // a ring of window_ entries from minFront_, minCount_ long.
    std::vector<Wanted> minimum_;
    size_t minFront_ = 0, minCount_ = 0;
    // The smoothed gain over the window, averaged: a ring of window_ values.
    std::vector<double> smoothed_;
    size_t smoothedAt_ = 0;
    size_t belowOne_ = 0;  // values in smoothed_ under 1, so an untouched stretch comes out exactly
    double smoothedSum_ = 0.0;
    // In double: the last steps of a 0.15 s release are below a float's resolution near 1.
    double envelope_ = 1.0;
    // The input waiting out the look-ahead: a ring of delayFrames_ stereo frames.
    std::vector<float> delay_;
    size_t delayAt_ = 0;
    float lastGain_ = 1.0f;
};

}  // namespace engine
