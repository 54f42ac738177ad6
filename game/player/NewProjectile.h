#pragma once
// A plain projectile: it travels backward along its own axis (−forward) at
// `speed` until it touches anything, and is then removed.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class NewProjectile : public engine::Component {
public:
    float speed = 0.0f;                      // metres per second of game time
    engine::Ref<engine::GameObject> Target;  // unused

    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerEnter(engine::Collider& other) override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }
};
