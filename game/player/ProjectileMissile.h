#pragma once
// An aimed projectile: it flies in a straight line, at `speed`, to the point
// where the player's submarine was when it appeared (not after the submarine),
// and is removed on reaching it (x and y matching; height is not compared) or
// when the submarine enters its trigger. It deals no damage itself.

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class ProjectileMissile : public engine::Component {
public:
    float speed = 0.0f;                     // metres per second of game time
    engine::Ref<engine::GameObject> player; // the object tagged "Player" when it appeared; may be gone
    glm::vec3 Target{0.0f};                 // world point it flies to, metres
    std::string FireSmoke;                  // unused effect template

    void awake() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }
};
