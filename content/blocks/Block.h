#pragma once
// A solid piece of the level's layout that the submarine bumps against: a
// wall, a pillar, a reef or a rock. The level file gives its shape, size and
// colour; on waking it takes the mesh and the collider of that shape. Rocks
// are lumpy boulders, and walls and pillars with relief are worn rock; the
// wear only ever cuts into the shape, so the collider still covers it.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace content {

class Block : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    std::string shape = "box";            // box, cylinder or rock
    glm::vec3 size{6.0f, 20.0f, 6.0f};    // metres: width, height, length of the bounding box
    engine::Color color{0.36f, 0.33f, 0.30f};
    bool solid = true;                    // false: scenery the boat passes through
    bool blocksShips = true;              // cut out of the ships' navigation mesh
    float relief = 0.0f;                  // metres a box's or cylinder's faces are worn in, 0 for smooth

    // Whether a point lies inside the block's footprint (its box seen from above).
    bool covers(const glm::vec3& point) const;

    void awake() override;
};

}  // namespace content
