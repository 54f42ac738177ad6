#pragma once
// The scene's look that is not tied to an object: fog and ambient light,
// kept by the render module (RenderSystem::settings()). A scene sets them
// while it is built; every scene load starts from the defaults below (no fog,
// a soft grey ambient, a clear blue sky).

#include "engine/render/Color.h"

namespace engine {

enum class FogMode {
    Linear,              // none at fogStart, full at fogEnd (metres from the camera)
    Exponential,         // 1 - e^(-density x distance)
    ExponentialSquared,  // 1 - e^(-(density x distance)^2)
};

struct RenderSettings {
    bool fog = false;
    Color fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    Color ambientLight = Color(0.3f, 0.3f, 0.33f, 1.0f);
    // Under water the sun's light, the ambient light and the fog's colour
    // fade with depth below `waterLevel` (metres, world height): what is left
    // at a depth d is e^(-depthFade x d). Off unless `underwater` is set.
    bool underwater = false;
    float waterLevel = 0.0f;
    float depthFade = 0.02f;  // per metre
    // The fog's colour where the depth has taken all the light: under water
    // the fog runs from fogColor at the surface to this colour with depth.
    Color deepFogColor = Color(0.125f, 0.125f, 0.125f, 1.0f);
    // The sky's colours, for sky domes and what water reflects: the haze at
    // the horizon (a good fog colour above the water) and the blue overhead.
    Color skyHorizon = Color(0.74f, 0.84f, 0.92f, 1.0f);
    Color skyZenith = Color(0.22f, 0.45f, 0.80f, 1.0f);
};

}  // namespace engine
