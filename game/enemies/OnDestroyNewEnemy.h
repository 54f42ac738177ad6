#pragma once
// A trigger that brings a further enemy in when "Capsule" passes through it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class OnDestroyNewEnemy : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    engine::Ref<engine::GameObject> Enemy2;
    void onTriggerEnter(engine::Collider& other) override;
};
