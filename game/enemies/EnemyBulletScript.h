#pragma once
// The component of every enemy projectile: a ship's bullet, an emplacement's
// bullet and its missile. When made it pushes itself once along its own
// forward axis; at its first contact with anything it goes, and when what it
// struck is the player's submarine it first holds the hull still for a
// moment, lowers the hull's damage counter by its damage over the
// submarine's shield, lowers the level's health bar through the level
// controller, shakes the device and plays the hit flash.
//
// It has no life time of its own: its rigid body's gravity and drag bring it
// down onto something. Forces in newtons, applied over one physics step.

#include "engine/core/Component.h"

class EnemyBulletScript : public engine::Component {
public:
    // The push a projectile starts with, and the gentler one of an
    // emplacement's rounds, which copies of these two templates get.
    static constexpr float kPush = 7000.0f;
    static constexpr float kStandingPush = 2000.0f;
    static constexpr char kStandingBulletCopy[] = "StandingEnemyBullet(Clone)";
    static constexpr char kStandingMissileCopy[] = "StandingEnemyMissile(Clone)";
    static constexpr int kVibrationMilliseconds = 50;

    float damageValue = 0.0f;  // written by the shooter right after spawning; 0 unless set

    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    void awake() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    // The damage counter's loss for a hit: the damage cut to a whole number,
    // times 100, divided in whole numbers by the submarine's shield points.
    static int hullDamage(float damageValue, int shieldPoints);

private:
    void strikePlayer(engine::GameObject& hull);

    bool struck_ = false;
};
