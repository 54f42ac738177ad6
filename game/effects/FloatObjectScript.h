#pragma once
// Keeps a physical prop bobbing in the water: every physics step it pushes
// the rigid body on its own object with a force that grows with depth below
// `waterLevel`, fades to nothing `waterTreshold` metres above it, and is
// damped by the body's vertical speed. Without a rigid body it does nothing.
//
// The force is g × (ForceFactor − vᵧ × waterDensity) plus DownForce straight
// down, g being the physics gravity as it is; ForceFactor = 1 − (y −
// waterLevel) ÷ waterTreshold, so it is 1 at the water level, 0 at the top of
// the band and one more for every waterTreshold metres deeper. So by default
// the water drags a prop down, harder the deeper it goes: a sinker. A prop
// that is to ride the surface sets `buoyant`, which turns the gravity term
// upwards (DownForce still pulls down). The force is not scaled by the body's
// mass: a light buoyant prop rides high, a heavy one settles deep.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class FloatObjectScript : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    float waterLevel = 0.0f;     // metres: height of the water surface in world space
    float waterTreshold = 2.0f;  // metres above waterLevel where the force ends; above 0
    float waterDensity = 0.125f; // seconds per metre: how much vertical speed takes off the factor
    float DownForce = 4.0f;      // newtons pulled straight down while the force acts
    bool buoyant = false;        // the gravity term lifts instead of dragging down

    // Run-time: the factor and the force of the last physics step (the force
    // is left as it was on a step above the band).
    float ForceFactor = 0.0f;
    glm::vec3 FloatForce{0.0f};

    void fixedUpdate() override;
};
