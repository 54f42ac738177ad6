#pragma once
// An enemy submarine that catches fire when the object named "Capsule" passes
// through it, and goes 5 s after it has left.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class AISubmarineEnemy : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    engine::Ref<engine::GameObject> Fire;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    const engine::MethodTable& methods() const override;
    void StopAndDestroy();
};
