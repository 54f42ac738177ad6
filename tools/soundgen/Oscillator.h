#pragma once
// A tone generator with its own phase, so its frequency may change every
// sample (sweeps, vibrato, Doppler) without clicks. Saw and square are
// band-limited with PolyBLEP corrections, so high notes do not alias into
// harsh whistles at our low sample rate.

namespace soundgen {

enum class Wave { Sine, Triangle, Saw, Square };

class Oscillator {
public:
    explicit Oscillator(Wave wave, double phase = 0.0) : wave_(wave), phase_(phase) {}
    // The next sample, -1 to 1, at `hz`.
    float next(double hz);

private:
    Wave wave_;
    double phase_;  // 0 to 1
    // The triangle's lowest point, where it stands at phase 0.
    float triangleState_ = -1.0f;
};

}  // namespace soundgen
