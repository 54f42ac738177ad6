#pragma once
// How each of the six boats sits in the water, from the starting boat to the
// flagship, always upright. The dearer boats are heavier, but their engines
// and planes grow faster than their weight: each one is a little quicker
// ahead and through a turn than the one before, picks up speed as briskly
// after enemy fire has stopped it dead, and climbs as fast, so a stronger
// shield and bigger guns are never paid for with a slower boat. The
// submarine template gives its body and its SubmarineMovement these; the
// garage shows them.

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
    float thrust;       // N per unit of stick ahead or astern (SubmarineMovement's Speed), 0 to 100000
    float turnTorque;   // N m per unit of stick over (SubmarineMovement's turnSpeed), 0 to 100000
};

inline constexpr Handling kHandling[kSubmarineModels] = {
    {1.6f, 0.744f, 6.0f, 1.86f, 4.19f, 500.0f, 1000.0f}, {1.9f, 0.733f, 5.5f, 1.43f, 4.13f, 599.0f, 1547.0f},
    {2.2f, 0.722f, 5.0f, 1.15f, 4.07f, 699.0f, 2096.0f}, {2.5f, 0.711f, 4.6f, 0.94f, 4.01f, 800.0f, 2957.0f},
    {2.8f, 0.700f, 4.3f, 0.77f, 3.95f, 902.0f, 4185.0f}, {3.1f, 0.689f, 4.0f, 0.64f, 3.89f, 1004.0f, 5610.0f},
};

// Checked as the game is built, as a level file's figures are on load.
constexpr bool handlingInRange(const Handling& h) {
    auto in = [](float v, float lo, float hi) { return v >= lo && v <= hi; };
    return in(h.mass, 0.1f, 100.0f) && in(h.drag, 0.0f, 10.0f) && in(h.sideDrag, 0.0f, 20.0f) &&
           in(h.verticalDrag, 0.0f, 20.0f) && in(h.angularDrag, 0.0f, 20.0f) && in(h.thrust, 0.0f, 100000.0f) &&
           in(h.turnTorque, 0.0f, 100000.0f);
}
static_assert([] {
    for (const Handling& h : kHandling)
        if (!handlingInRange(h)) return false;
    return true;
}(), "a boat's handling figure is out of its range");

}  // namespace content
