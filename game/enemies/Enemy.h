#pragma once
// An attacker that keeps its distance from the submarine (closing in from
// afar, backing off when too near), fires its projectile at a fixed interval,
// and once plays a slow-motion moment through its own camera.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Enemy : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    float timebtwShots = 0.0f;
    float StartTimebtwShots = 0.0f;  // seconds between shots
    std::string projectile;          // template fired from the muzzle
    float speed = 0.0f;              // metres per second
    float awayDistance = 0.0f;       // beyond this it approaches
    float RetratDistance = 0.0f;     // nearer than this it retreats
    // With none given, the active object tagged "Player": a level wakes the
    // boat the player chose only when it starts, so a file cannot name it.
    engine::Ref<engine::GameObject> Subplayer;
    engine::Ref<engine::GameObject> EnemyCam;  // may be absent
    engine::Ref<engine::GameObject> MainCam;
    engine::Ref<engine::GameObject> MissileLaunched;
    engine::Ref<engine::GameObject> Canon;

    static constexpr double kSlowMotionAfter = 18.4;    // seconds of game time
    static constexpr double kSlowMotionLength = 0.6;    // seconds of game time
    static constexpr float kSlowMotionScale = 0.1f;

    void awake() override;
    void update() override;
    const engine::MethodTable& methods() const override;
    void PauseState();
    void GoNormal();
};
