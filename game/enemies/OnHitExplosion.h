#pragma once
// Flames on an object struck by something tagged "Hitit"; the object goes
// 1.5 s later.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class OnHitExplosion : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    engine::Ref<engine::GameObject> Vexflame;
    void awake() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    const engine::MethodTable& methods() const override;
    void FlamesOff();
};
