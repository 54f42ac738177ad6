#include "engine/render/WaterWaves.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kGravity = 9.81;

// Each wave against the longest: its length, its share of the height and how
// far its heading turns. Shorter waves from other quarters break up the
// rows of crests a single wave would draw; the shortest is still a few grid
// cells long on the game's water, so the grid can follow it.
struct Share {
    float length, height, turn;
};
constexpr Share kShares[WaterWaves::kCount] = {
    {1.0f, 0.55f, 0.0f}, {0.71f, 0.25f, 34.0f}, {0.53f, 0.13f, -52.0f}, {0.41f, 0.07f, 77.0f}};

}  // namespace

std::array<WaterWaves::Wave, WaterWaves::kCount> WaterWaves::at(const WaveShape& shape, double time) {
    std::array<Wave, kCount> waves{};
    const float longest = std::max(shape.length, 1.0f);
    const float height = std::max(shape.height, 0.0f);
    for (int i = 0; i < kCount; ++i) {
        const Share& s = kShares[i];
        Wave& w = waves[static_cast<size_t>(i)];
        const double heading = (shape.heading + s.turn) * kTwoPi / 360.0;
        w.directionX = static_cast<float>(std::sin(heading));
        w.directionZ = static_cast<float>(std::cos(heading));
        const double k = kTwoPi / (longest * s.length);
        w.number = static_cast<float>(k);
        w.amplitude = 0.5f * height * s.height;
        // The crests gather to at most two thirds of the way to a loop, so the
        // summed waves never fold the surface over.
        w.steepness = w.amplitude > 0.0f ? std::min(0.66f / (w.number * w.amplitude * kCount), 1.0f) : 0.0f;
        const double omega = std::sqrt(kGravity * k);
        w.phase = static_cast<float>(std::fmod(omega * time, kTwoPi));
    }
    return waves;
}

glm::vec3 WaterWaves::displaced(const WaveShape& shape, double time, glm::vec3 still) {
    glm::vec3 p = still;
    for (const Wave& w : at(shape, time)) {
        const float theta = w.number * (w.directionX * still.x + w.directionZ * still.z) - w.phase;
        const float c = std::cos(theta), s = std::sin(theta);
        p.x += w.steepness * w.amplitude * w.directionX * c;
        p.z += w.steepness * w.amplitude * w.directionZ * c;
        p.y += w.amplitude * s;
    }
    return p;
}

glm::vec2 WaterWaves::drifted(const WaveShape& shape, double time) {
    const double u = static_cast<double>(shape.drift.x) * time, v = static_cast<double>(shape.drift.y) * time;
    return {static_cast<float>(u - std::floor(u)), static_cast<float>(v - std::floor(v))};
}

}  // namespace engine
