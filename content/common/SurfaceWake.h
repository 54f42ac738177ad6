#pragma once
// Keeps a boat's wake on the water: the object it sits on (a child of the
// hull at the stern) is held at the water's height, and its particle effect
// lays foam only while the hull it follows is within `reach` metres of the
// surface; a dived boat leaves none, and neither does one at rest (the foam
// comes with distance sailed, ParticleSystem::rateOverDistance).

#include "engine/core/Component.h"

namespace content {

class SurfaceWake : public engine::Component {
public:
    float waterLevel = 29.0f;      // world height of the surface, metres
    float reach = 1.5f;            // metres the hull may lie below it and still stir foam
    float foamPerMetre = 1.6f;     // the effect's rate over distance while on the surface

    void lateUpdate() override;
};

}  // namespace content
