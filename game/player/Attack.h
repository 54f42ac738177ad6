#pragma once
// A launcher missile's body: pushed forward once when it is made, it is gone
// 5 s of game time later or on its first contact, whichever comes first. On
// striking the object named "Something" it also knocks the `something` body
// forward and plays its effect.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"

class Attack : public engine::Component {
public:
    // The most recently made missile; may be absent. Nothing reads it.
    static engine::Ref<Attack> instance;
    // Seconds of game time before an untouched missile is removed.
    static constexpr double kLife = 5.0;
    // The launch push, newtons times the frame time: a fixed figure, not MissileSpeed.
    static constexpr float kLaunchForce = 80000.0f;
    // The knock given to `something`, newtons times the frame time.
    static constexpr float kKnockForce = 800.0f;

    engine::Ref<engine::RigidBody> MissileBody;  // pushed at launch
    engine::Ref<engine::RigidBody> something;    // may be absent: knocked on striking "Something"
    engine::Ref<engine::ParticleSystem> effect;  // may be absent: played on that strike
    engine::Ref<engine::GameObject> Missile;     // the missile's own object, set when it is made
    float MissileSpeed = 80000.0f;               // unused: the launch uses kLaunchForce

    void awake() override;
    void start() override;
    void onDestroy() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    const engine::MethodTable& methods() const override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    // Logs "Missile Fired" and arms the launcher's aimed missile again.
    void Fire();
    void SelfDestroy();
};
