#pragma once
// The game's random numbers: one generator for the process, seedable so
// tests and replays repeat exactly.

#include <cstdint>
#include <cmath>
#include <random>
#include <utility>

namespace engine {

class Random {
public:
    // A float in [min, max] (both ends possible).
    static float range(float min, float max);
    // An int in [min, maxExclusive); min when the range is empty.
    static int range(int min, int maxExclusive);
    // A float in [0, 1].
    static float value() { return range(0.0f, 1.0f); }
    static void seed(uint32_t seed);

private:
    static std::mt19937& generator();
};

}  // namespace engine
