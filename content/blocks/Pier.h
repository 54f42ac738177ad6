#pragma once
// A harbour pier: a plank deck standing `deckHeight` metres above the object
// (placed at the water line) on two rows of piles that reach `pileDepth`
// metres below it, along local z. The piles stand too close for a hull to
// pass between, so the whole pier is one solid box to the submarine and to
// the ships' navigation.

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace content {

class Pier : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    float length = 40.0f;      // metres along local z, 4 to 200
    float width = 6.0f;        // metres, 2 to 30
    float deckHeight = 2.0f;   // metres above the water line, 0.5 to 10
    float pileDepth = 26.0f;   // metres below the water line, 1 to 40
    float pileSpacing = 4.0f;  // metres between piles along a row, 1.5 to 20
    engine::Color deckColor{0.45f, 0.33f, 0.22f};
    engine::Color pileColor{0.22f, 0.18f, 0.15f};

    void awake() override;
};

}  // namespace content
