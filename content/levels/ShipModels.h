#pragma once
// The enemy ships' models, built in the ship's space with the bow along +z
// and the waterline at y = 0: a patrol boat and a destroyer, told apart at a
// glance by size, superstructure and guns.

#include <glm/glm.hpp>

#include "engine/core/World.h"

namespace content {

enum class ShipKind { PatrolBoat, Destroyer };

// The parts a ship's behaviour switches and turns.
struct ShipParts {
    engine::GameObject* model = nullptr;   // "Model": the ship afloat
    engine::GameObject* wreck = nullptr;   // "Wreck": the burnt-out hull, off until sunk
    engine::GameObject* smoke = nullptr;   // "Smoke": off until sunk
    engine::GameObject* pivot = nullptr;   // "GunPivot": the turret, turned towards the target
    engine::GameObject* muzzle = nullptr;  // "GunPivot/Muzzle": shots leave along its +z
};

// Adds the model's parts under `root`. The fixed parts of the hull afloat, of
// the turret and of the wreck are each folded into one renderer.
ShipParts buildShipModel(engine::World& world, engine::GameObject& root, ShipKind kind);
// The box round the hull and bridge, metres (width, height, length), centred on the waterline.
glm::vec3 shipHullSize(ShipKind kind);

}  // namespace content
