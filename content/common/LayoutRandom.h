#pragma once
// A small random sequence of a layout piece's own, started from its seed, so
// a level's mines and boulders lie the same on every machine and every run.

#include <cstdint>

namespace content {

class LayoutRandom {
public:
    // `salt` tells apart pieces that share a seed number.
    LayoutRandom(int seed, uint32_t salt);
    // The next value, in [0, 1).
    float next();

private:
    uint32_t state_;
};

}  // namespace content
