#pragma once
// A wall of rock as the layout pieces build it: a face of displaced rock
// (lumps up to `roughness` metres proud of it, and above `overhangFrom` of its
// height a lean of up to `overhang` metres over the water it faces) in front
// of a solid body `thickness` metres deep. The face looks along -x of the
// object it is built on (along +x when mirrored); the body lies behind it.
// The colliders cover the lumps and the lean, so nothing sails into the rock
// it sees, and the navigation mesh goes round the same boxes.

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"

namespace content {

struct RockWallShape {
    float length = 60.0f;      // metres along z
    float height = 40.0f;      // metres, centred on the object
    float thickness = 8.0f;    // metres of solid rock behind the face
    float overhang = 0.0f;     // metres the top leans out over the water
    float overhangFrom = 0.7f; // share of the height where the lean begins, 0 to 1
    float roughness = 1.0f;    // metres the lumps stand proud of the face
    int seed = 1;              // another seed, other lumps
    engine::Color color{0.36f, 0.33f, 0.30f};
};

// Adds the rock's meshes and colliders to `owner` (as children). `mirrored`
// turns the face to look along +x.
void buildRockWall(engine::GameObject& owner, const RockWallShape& shape, bool mirrored = false);

// How far the rock reaches out of its body plane at the sailing band (below the
// lean): what a designer keeps clear of when placing a channel.
float rockWallReach(const RockWallShape& shape);

}  // namespace content
