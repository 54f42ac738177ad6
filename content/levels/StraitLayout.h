#pragma once
// The "strait" layout: a sea channel between two rock walls, with pillars and
// reefs to steer round, a mine field off the fairway (the hazard), and the
// goal volume at the far end.

#include <glm/glm.hpp>

#include "engine/core/World.h"

namespace content {

struct StraitLayout {
    static constexpr glm::vec3 kSpawn{0.0f, 22.0f, -60.0f};  // the submarine starts here, bow to +z
    static constexpr glm::vec3 kGoal{0.0f, 21.0f, 110.0f};   // centre of the goal volume
    static constexpr float kHalfWidth = 28.0f;               // the walls stand this far either side

    // Builds walls, obstacles, the hazard and the goal under a "Strait" object.
    static void build(engine::World& world);
};

}  // namespace content
