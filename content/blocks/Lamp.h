#pragma once
// A lamp a level puts down: a glowing bulb that shows through the murk and a
// point light round it that lights the rocks and the seabed nearby. The
// renderer shades each view with the few strongest point lights near the
// eye (engine kPassPointLights), so a level keeps its lamps few and apart.

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace content {

class Lamp : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    engine::Color color{1.0f, 0.85f, 0.55f};
    float intensity = 2.5f;  // 0 to 8
    float range = 18.0f;     // metres: dark beyond
    float bulb = 0.5f;       // metres: the bulb's radius; 0 for a light alone
    float halo = 5.0f;       // metres across the glow round the bulb; 0 for none

    void awake() override;
};

}  // namespace content
