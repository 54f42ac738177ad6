#pragma once
// A second-order filter (the audio-EQ cookbook shapes): low-pass, high-pass
// and band-pass, with a cutoff that may move every sample for sweeps.

namespace soundgen {

enum class FilterShape { LowPass, HighPass, BandPass };

class Biquad {
public:
    Biquad(FilterShape shape, double hz, double q = 0.7071) : shape_(shape) { tune(hz, q); }
    // Cutoff (or centre) in Hz, kept below the Nyquist frequency; q the resonance.
    void tune(double hz, double q);
    float process(float x);

private:
    FilterShape shape_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace soundgen
