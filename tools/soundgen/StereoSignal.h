#pragma once
// A stereo sound being built, at the game's clip rate: the music's mix, where
// each part is placed at a time offset and at a position between the speakers.

#include <cstddef>

#include "tools/soundgen/Signal.h"

namespace soundgen {

class StereoSignal {
public:
    StereoSignal() = default;
    explicit StereoSignal(double seconds) : left_(seconds), right_(seconds) {}

    size_t size() const { return left_.size(); }
    double seconds() const { return left_.seconds(); }
    const Signal& left() const { return left_; }
    const Signal& right() const { return right_; }
    Signal& left() { return left_; }
    Signal& right() { return right_; }

    // Adds a mono `part` at `atSeconds`, placed by `pan` from -1 (left) to 1
    // (right) with equal power, so a part keeps its loudness wherever it sits;
    // with wrap, what falls past the end comes round to the start.
    void add(const Signal& part, double atSeconds, float gain, float pan, bool wrap = false);
    // Adds `other` (as long as this) times `gain`.
    void add(const StereoSignal& other, float gain);
    // The echoes of this sound (without the sound itself), bouncing between
    // the sides: each repeat `delaySeconds` after the last, `feedback` (0 to
    // 0.95) times as loud, on the other side. Treated as a loop, so the
    // echoes carry on across its seam.
    StereoSignal pingPongEchoes(double delaySeconds, float feedback) const;
    void saturate(float drive);
    // Scales both sides together so the louder reaches `peak`.
    void normalize(float peak);

    float peak() const;
    double rms() const;

private:
    Signal left_, right_;
};

}  // namespace soundgen
