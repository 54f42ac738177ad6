#pragma once
// Water that ships can sail: a flat rectangle at the object's height (the
// surface, for surface ships) from which the level's navigation mesh is
// baked. Walls, pillars and reefs standing in it are cut out as obstacles.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace content {

class Waterway : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    glm::vec3 size{50.0f, 0.5f, 200.0f};  // metres: width, thickness, length, centred on the object

    void awake() override;
    // Whether a point lies over this water, within `height` metres above or below it.
    bool covers(const glm::vec3& point, float height) const;
};

}  // namespace content
