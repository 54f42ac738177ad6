#pragma once
// A main-gun shell: it explodes on its first contact with anything off the
// "TankCollider" layer or once it is older than its life time, pushes the
// bodies within 5 m away, and deals "bigGun" damage to an enemy it strikes
// through the enemy's damage entry `enemyHelathBar`, called by name.

#include <string>

#include "engine/core/Component.h"

class VexTankBullet : public engine::Component {
public:
    // Colliders this close to the blast are pushed, metres; not tunable.
    static constexpr float kBlastReach = 5.0f;
    // How much the blast also lifts what it pushes (see RigidBody::addExplosionForce).
    static constexpr float kBlastLift = 0.3f;
    // The most speed the blast gives any body, metres per second, however
    // light: the full push on one of our few-kilogram boats would otherwise
    // throw it hundreds of metres out of the level.
    static constexpr float kMostBlastSpeedChange = 6.0f;
    // The explosion effects are removed this long after they appear, seconds.
    static constexpr double kEffectLife = 5.0;

    float explosionForce = 300000.0f;  // newtons, before the fall-off
    float explosionRadius = 5.0f;      // metres over which the push falls to nothing
    int lifeTimeOfTheBullet = 5;       // seconds before an untouched shell explodes
    std::string explosionMoldpiece;    // effect template
    std::string BlastOnFire;           // effect template
    float lifeTime = 0.0f;             // seconds since the shell was made

    void awake() override;
    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    const engine::MethodTable& methods() const override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    void Explosion();

private:
    bool exploded_ = false;
};
