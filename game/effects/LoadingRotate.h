#pragma once
// The loading spinner: turns its object about its own z axis at a steady
// 100 degrees a second of game time, clockwise as seen on the screen. It
// stands still while the time scale is 0.

#include "engine/core/Component.h"

class LoadingRotate : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 100.0f;

    void update() override;

    // No tunable fields; listed so level files and the scene dump know the class.
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }
};
