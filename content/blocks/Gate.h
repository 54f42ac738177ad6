#pragma once
// A pair of gates across a channel, hinged at its sides, that swing open
// towards local +z when the player comes within `reach` metres of them (the
// GateOpen on the same object enables the animator of the "Gates" child; the
// leaves stay shut until then). Place it with walls on either side, so the
// way on is through the gates. The opening is `width` metres when the
// leaves stand open: at least 8, for a submarine's hull.

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "game/enemies/GateOpen.h"

namespace content {

class Gate : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    static constexpr const char* kGatesName = GateOpen::kLeavesName;  // the child the animator plays on

    float width = 16.0f;       // metres between the hinges, 8 to 60
    float height = 30.0f;      // metres of each leaf, centred on the object, 4 to 60
    float thickness = 1.0f;    // metres, 0.2 to 4
    float reach = 30.0f;       // metres before and behind the gates where the player opens them, 4 to 120
    float openSeconds = 2.5f;  // how long the leaves take to swing open, 0.2 to 20
    float swing = 95.0f;       // degrees each leaf turns, 60 to 120
    engine::Color color{0.32f, 0.35f, 0.38f};

    void awake() override;
};

}  // namespace content
