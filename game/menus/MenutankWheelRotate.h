#pragma once
// A spinning part of the title intro's boat (its propeller): turns about its
// own x axis at 150 degrees a second of game time until the boat has stopped
// (MenuTankScript::stopTank), then stays still for the rest of the run.

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class MenutankWheelRotate : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 150.0f;

    void update() override;

    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }
};
