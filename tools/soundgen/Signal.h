#pragma once
// A mono sound being built, at the game's clip rate (22050 Hz), as floats.
// Sounds are made by rendering parts and adding them in at a time offset.

#include <cstddef>
#include <vector>

namespace soundgen {

inline constexpr int kRate = 22050;
inline constexpr double kDt = 1.0 / kRate;

class Signal {
public:
    Signal() = default;
    explicit Signal(double seconds);

    size_t size() const { return samples_.size(); }
    double seconds() const { return static_cast<double>(samples_.size()) / kRate; }
    float& operator[](size_t i) { return samples_[i]; }
    float operator[](size_t i) const { return samples_[i]; }
    const std::vector<float>& samples() const { return samples_; }

    // Adds `part` starting at `atSeconds`; what falls past the end is lost,
    // or, with wrap, comes round to the start (for seamless loops).
    void add(const Signal& part, double atSeconds, float gain = 1.0f, bool wrap = false);
    void scale(float gain);
    // Soft saturation, for weight without hard clipping.
    void saturate(float drive);
    // Takes out the mean, the steady offset that lopsided saturation leaves:
    // in a loop it is a constant push on the speaker and a step wherever the
    // loop starts or stops.
    void removeOffset();
    // Scales so the loudest sample reaches `peak` (0 to 1).
    void normalize(float peak);
    // Linear fades; a fade-in of a millisecond keeps a hard attack from
    // starting with a click.
    void fadeIn(double seconds);
    void fadeOut(double seconds);

    float peak() const;
    double rms() const;

private:
    std::vector<float> samples_;
};

}  // namespace soundgen
