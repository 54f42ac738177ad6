#pragma once
// The open sea's two drawn parts, as the levels and the menus lay them: a
// square of swelling water with ripples on it, and the sky dome drawn round
// the eye. Each caller picks its own swell, colour and ripple picture.

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "engine/render/WaterWaves.h"

namespace content {

struct WaterLook {
    float size = 100.0f;   // metres along each side of the square
    int cells = 20;        // grid cells along each side; the swell bends the grid
    engine::Color color;   // the water's own colour; its alpha is how much shows through
    engine::WaveShape waves;
    std::shared_ptr<engine::Texture> ripples;  // normal map laid on the swell
    float ripplePicture = 10.0f;               // metres one ripple picture covers
    float shine = 0.9f;                        // the material's shine: how the sun glints on the ripples
};

// The water as a child of `parent`, at `localPosition`.
engine::GameObject& waterSurface(engine::World& world, engine::Transform& parent, const WaterLook& look,
                                 glm::vec3 localPosition);

// A sky dome 50 m across round `localPosition`; the sky shading gives it its gradient.
engine::GameObject& skyDome(engine::World& world, engine::Transform& parent, engine::Color color,
                            glm::vec3 localPosition);

}  // namespace content
