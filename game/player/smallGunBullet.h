#pragma once
// A machine-gun bullet: it is removed on its first contact with anything off
// the "TankCollider" layer, deals "smallGun" damage through the damage entry
// `enemyHelathBar` (called by name) of a ship or an emplacement it strikes,
// hull layer or not, and a stray one that strikes nothing is removed once it
// is older than lifeTimeOfTheBullet seconds of game time.

#include "engine/core/Component.h"

class smallGunBullet : public engine::Component {
public:
    float explosionForce = 300000.0f;  // newtons; a bullet does not burst, kept for the designers' tables
    float explosionRadius = 5.0f;      // metres; likewise unused
    int lifeTimeOfTheBullet = 5;       // seconds of game time before a stray bullet is removed
    float lifeTime = 0.0f;             // seconds since the bullet was made

    void awake() override;
    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    // Removes the bullet at the end of the frame; safe to call twice.
    void firing();
};
