#pragma once
// A mine field: a trigger box (tagged as the hazard that starts the
// submarine's slow destruction) with mines spread inside it. The level file
// gives its size and how many mines it holds.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace content {

class MineField : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    glm::vec3 size{10.0f, 14.0f, 14.0f};  // metres: the trigger box
    int mines = 4;                        // spread through the box
    int seed = 1;                         // a different seed, another spread

    void awake() override;
};

}  // namespace content
