#pragma once
// The sea floor: a square of rolling dunes and ridges under the level, with a
// flat collider at its base height that the submarine rests on. The level
// file gives its size and the height of its relief.

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace content {

class Seabed : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    float size = 600.0f;    // metres along each side, centred on the object
    float relief = 1.5f;    // metres: height of the long dunes
    float ripples = 0.8f;   // metres: height of the short ridges
    int detail = 65;        // grid points along each side
    engine::Color color{0.55f, 0.50f, 0.36f};

    void awake() override;
};

}  // namespace content
