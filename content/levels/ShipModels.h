#pragma once
// The enemy ships' models, built in the ship's space with the bow along +z
// and the waterline at y = 0: a patrol boat and a destroyer, told apart at a
// glance by size, superstructure and guns.

#include <glm/glm.hpp>

#include "engine/core/World.h"

namespace content {

enum class ShipKind { PatrolBoat, Destroyer };

// Adds the model under `root`; returns the local position of its gun's muzzle.
glm::vec3 buildShipModel(engine::World& world, engine::GameObject& root, ShipKind kind);
// The box round the hull, metres (width, height, length), centred on the waterline.
glm::vec3 shipHullSize(ShipKind kind);

}  // namespace content
