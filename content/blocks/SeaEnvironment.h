#pragma once
// The light and the water of a level: the fog and ambient light under the
// surface, the sun, and the surface sheet at the height where the
// submarine's climb stops.

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace content {

class SeaEnvironment : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    engine::Color fogColor{0.03f, 0.16f, 0.24f};
    float fogDensity = 0.012f;  // exponential-squared fog, per metre
    engine::Color ambientLight{0.25f, 0.32f, 0.38f};
    float sunIntensity = 0.85f;
    float sunElevation = 55.0f;  // degrees above the horizon
    float sunHeading = -20.0f;   // degrees about the vertical
    float waterSize = 600.0f;    // metres along each side of the surface sheet
    engine::Color waterColor{0.12f, 0.38f, 0.52f, 0.55f};
    static constexpr int kWaterLayer = 4;  // the engine's "Water" layer: the surface sheet

    void awake() override;
};

}  // namespace content
