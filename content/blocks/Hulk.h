#pragma once
// A hulk moored in a harbour: an old hull with its deckhouse and funnel,
// bow to local +z, sitting `draught` metres deep at the water line where the
// object is placed, heeled over by `heel` degrees. It never moves or fights;
// the submarine and the ships go round it.

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace content {

class Hulk : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    float length = 30.0f;     // metres, 6 to 120
    float beam = 7.0f;        // metres, 2 to 30
    float draught = 4.0f;     // metres below the water line, 0.5 to 20
    float freeboard = 2.5f;   // metres of hull above it, 0.5 to 12
    float heel = 0.0f;        // degrees of list to starboard, -30 to 30
    engine::Color hullColor{0.30f, 0.20f, 0.16f};
    engine::Color houseColor{0.55f, 0.52f, 0.46f};

    void awake() override;
};

}  // namespace content
