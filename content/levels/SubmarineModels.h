#pragma once
// The six submarines the player can own, each its own model: a lathed hull,
// a conning tower, hydroplanes, a rudder, a periscope and a propeller, in its own
// proportions and livery. Built in the submarine's space, bow along +z.

#include <glm/glm.hpp>

#include "engine/core/World.h"

namespace content {

inline constexpr int kSubmarineModels = 6;

// Adds the model of submarine `index` (0 to 5) under `root`, its fixed parts
// folded into one renderer named after the design ("Minnow body 1"), and its
// propeller on a child "Propeller" at the stern, which turns about its z with
// the boat's thrust unless `spinning` is false (a scene that turns it itself).
// Returns the propeller.
engine::GameObject& buildSubmarineModel(engine::World& world, engine::GameObject& root, int index,
                                        bool spinning = true);
// The name of submarine `index` (0 to 5), as the garage shows it ("Minnow").
const char* submarineName(int index);
// The garage's price of submarine `index` (0 to 5), coins; the first boat is free.
int submarineGaragePrice(int index);
// The box round the hull of submarine `index`, metres (width, height, length).
glm::vec3 submarineHullSize(int index);

}  // namespace content
