#pragma once
// Loudness (or any control value) over time: straight lines between
// breakpoints, and the exponential decay that struck things follow.

#include <cmath>
#include <initializer_list>
#include <vector>

namespace soundgen {

class Envelope {
public:
    struct Point {
        double time;  // seconds
        double value;
    };
    // Points in time order; before the first and after the last the value holds.
    Envelope(std::initializer_list<Point> points) : points_(points) {}
    double at(double t) const;

private:
    std::vector<Point> points_;
};

// exp(-t / tau): 37% left after tau seconds.
inline double decay(double t, double tau) { return t < 0.0 ? 0.0 : std::exp(-t / tau); }

// A sweep from `from` to `to` over `seconds`, even in pitch rather than in Hz.
inline double glide(double t, double seconds, double from, double to) {
    double k = std::fmin(std::fmax(t / seconds, 0.0), 1.0);
    return from * std::pow(to / from, k);
}

// Hz of a MIDI note number (69 is A at 440 Hz).
inline double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

}  // namespace soundgen
