#pragma once
// Shows a stop sign for 4 s when the object named "tankCollider" enters.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class stopHereTriggerScript : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    engine::Ref<engine::GameObject> stop;
    void onTriggerEnter(engine::Collider& other) override;
    const engine::MethodTable& methods() const override;
    void disableStop();
};
