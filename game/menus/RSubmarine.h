#pragma once
// The turntable of RotateSubamrine with its idle spin about the model's own
// up axis instead of its forward axis: a model standing upright that turns
// round on the spot. Dragging works the same.

#include "game/menus/RotateSubamrine.h"

class RSubmarine : public RotateSubamrine {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

protected:
    glm::vec3 idleSpinAxis() const override { return {0.0f, 1.0f, 0.0f}; }
};
