#pragma once
// The generator's random numbers: SplitMix64, seeded per sound, so every run
// writes the same files on every machine (the standard library's
// distributions differ between implementations, so none are used).

#include <cstdint>

namespace soundgen {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 (inclusive) to 1 (exclusive), 53 bits.
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double low, double high) { return low + (high - low) * uniform(); }
    // White noise sample, -1 to 1.
    float noise() { return static_cast<float>(uniform() * 2.0 - 1.0); }
    bool chance(double probability) { return uniform() < probability; }

private:
    uint64_t state_;
};

}  // namespace soundgen
