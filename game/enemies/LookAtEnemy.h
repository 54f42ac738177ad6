#pragma once
// Keeps its object turned towards a target, world up.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class LookAtEnemy : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    engine::Ref<engine::GameObject> TargetEnemy;
    // With no target, the first active object with this tag is looked at (a
    // level wakes its submarine only when it starts); empty: none.
    std::string targetTag;
    void update() override;
};
