#pragma once
// How each of the six boats sits in the water, from the starting boat to the
// flagship: heavier and slower to answer as they grow, always upright. The
// submarine template gives its body these; the garage shows them.

#include "content/levels/SubmarineModels.h"

namespace content {

// The hull slides forward far more easily than sideways (the keel) or up and
// down (the planes), so a hard turn follows the bow and a climb or dive is a
// slow, deliberate change of depth.
struct Handling {
    float mass;         // kilograms, as the level's force factors see them
    float drag;         // per second, along every axis
    float sideDrag;     // per second, on top of drag, across the hull
    float verticalDrag; // per second, on top of drag, up and down
    float angularDrag;  // per second
};

inline constexpr Handling kHandling[kSubmarineModels] = {
    {1.6f, 0.744f, 6.0f, 1.86f, 4.19f}, {1.9f, 0.638f, 5.5f, 1.60f, 2.91f}, {2.2f, 0.561f, 5.0f, 1.40f, 2.33f},
    {2.5f, 0.503f, 4.6f, 1.26f, 1.80f}, {2.8f, 0.458f, 4.3f, 1.15f, 1.39f}, {3.1f, 0.422f, 4.0f, 1.05f, 1.15f},
};

}  // namespace content
