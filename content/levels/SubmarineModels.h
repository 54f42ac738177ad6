#pragma once
// The six submarines the player can own, each its own model: a hull, a
// conning tower, hydroplanes, a rudder and a periscope, in its own
// proportions and livery. Built in the submarine's space, bow along +z.

#include <glm/glm.hpp>

#include "engine/core/World.h"

namespace content {

inline constexpr int kSubmarineModels = 6;

// Adds the model of submarine `index` (0 to 5) under `root`, its parts folded
// into one renderer named after the design ("Minnow body 1").
void buildSubmarineModel(engine::World& world, engine::GameObject& root, int index);
// The name of submarine `index` (0 to 5), as the garage shows it ("Minnow").
const char* submarineName(int index);
// The box round the hull of submarine `index`, metres (width, height, length).
glm::vec3 submarineHullSize(int index);

}  // namespace content
