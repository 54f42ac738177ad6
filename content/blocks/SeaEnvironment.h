#pragma once
// The light and the water of a level: the fog and ambient light under the
// surface (turning to the deep murk's colour with depth), the sun, the sky
// dome seen from above the water, the surface with its rolling waves and
// drifting ripples at the height where the submarine's climb stops, and the
// weather round the eye: rain above the water, silt hanging in it, and a
// searchlight ahead of the view at night. Each frame it sets the view's murk
// or sky by the height of the main camera. A level picks its set of these
// values by name from levels/looks.json ("look" in the level file).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Color.h"

namespace content {

class SeaEnvironment : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    engine::Color fogColor{0.03f, 0.16f, 0.24f};     // the murk just under the surface
    engine::Color deepFogColor{0.0075f, 0.04f, 0.06f};  // the murk where depth has taken the light
    float fogDensity = 0.012f;  // exponential-squared fog, per metre
    engine::Color ambientLight{0.25f, 0.32f, 0.38f};
    float sunIntensity = 0.85f;
    engine::Color sunColor{0.95f, 0.97f, 1.0f};
    float sunElevation = 55.0f;  // degrees above the horizon
    float sunHeading = -20.0f;   // degrees about the vertical
    float waterSize = 600.0f;    // metres along each side of the surface sheet
    engine::Color waterColor{0.12f, 0.38f, 0.52f, 0.55f};
    engine::Color skyColor{0.62f, 0.78f, 0.9f};     // the haze at the horizon, and the fog above the water
    engine::Color skyZenith{0.2f, 0.42f, 0.76f};   // the blue straight overhead
    float depthFade = 0.018f;    // per metre: how fast the light dies below the surface
    float waveSpeed = 0.6f;      // metres a second the ripples drift
    float waveHeight = 0.45f;    // metres from trough to crest of the longest swell
    float waveLength = 34.0f;    // metres from crest to crest of the longest swell
    float rain = 0.0f;           // 0 to 1: how hard rain and spray fall above the water
    float silt = 0.0f;           // 0 to 1: how thick silt and flecks hang in the water
    engine::Color siltColor{0.75f, 0.8f, 0.72f};
    float searchlight = 0.0f;    // 0 (none) to 8: a lamp ahead of the view, for dark water
    engine::Color searchlightColor{1.0f, 0.92f, 0.75f};
    float searchlightRange = 24.0f;  // metres
    static constexpr int kWaterLayer = 4;  // the engine's "Water" layer: the surface sheet

    void awake() override;
    void lateUpdate() override;

private:
    engine::Ref<engine::GameObject> sky_;
    engine::Ref<engine::GameObject> weather_;  // follows the eye: rain, silt and the searchlight
    engine::Ref<engine::GameObject> rain_, silt_;
};

}  // namespace content
