/*
 * A linear congruential sequence whose unsigned arithmetic wraps modulo 2^32.
 */
#include "content/common/LayoutRandom.h"

namespace content {

LayoutRandom::LayoutRandom(int seed, uint32_t salt) : state_(static_cast<uint32_t>(seed) * 2654435761u + salt) {}

float LayoutRandom::next() {
    state_ = state_ * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, keeping the result below 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

}  // namespace content
