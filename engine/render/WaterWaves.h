#pragma once
// The swell of a water surface: four Gerstner waves summed, built from a
// material's wave shape (the height and length of its longest wave and the
// heading they come from). The GL backend moves a water grid's vertices by the
// same waves, so what is computed here is where the surface is drawn.
// Each wave runs at the speed of a deep-water wave of its length.

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct WaveShape {
    float height = 0.0f;   // metres from trough to crest of the longest wave; 0 is flat water
    float length = 24.0f;  // metres from crest to crest of the longest wave (at least 1)
    float heading = 0.0f;  // degrees about the vertical the waves travel towards; 0 is +z
    // How fast the material's normal map (its ripples) drifts, in pictures a
    // second along u and v, on top of the map's own offset.
    glm::vec2 drift{0.0f};
};

class WaterWaves {
public:
    static constexpr int kCount = 4;
    struct Wave {
        float directionX = 0.0f, directionZ = 1.0f;  // unit, in the water's plane
        float number = 0.0f;                          // 2 pi over the wave's length, per metre
        float amplitude = 0.0f;                       // metres, half the wave's height
        float steepness = 0.0f;                       // 0 to 1: how far the crests gather (Gerstner's Q)
        float phase = 0.0f;                           // radians at `time`, 0 to 2 pi
    };

    // The waves of `shape` at `time` seconds; the phase is taken in double
    // precision so that the waves keep their pace over hours of play.
    static std::array<Wave, kCount> at(const WaveShape& shape, double time);
    // Where the point of still water at (x, level, z) rides at `time`.
    static glm::vec3 displaced(const WaveShape& shape, double time, glm::vec3 still);
    // How far the ripples have drifted at `time`, in whole pictures dropped
    // (the map repeats, so 0 to 1 along each axis).
    static glm::vec2 drifted(const WaveShape& shape, double time);
};

}  // namespace engine
