#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

std::mt19937& Random::generator() {
    static std::mt19937 g(std::random_device{}());
    return g;
}

void Random::seed(uint32_t seed) { generator().seed(seed); }

float Random::range(float min, float max) {
    if (max < min) std::swap(min, max);
    // The distribution may return its open upper end now and then; keep to [min, max].
    float v = std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(generator());
    return std::min(v, max);
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(generator());
}

}  // namespace engine
