#pragma once
// Keeps its object turned towards a target, world up.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class LookAtEnemy : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    engine::Ref<engine::GameObject> TargetEnemy;
    void update() override;
};
