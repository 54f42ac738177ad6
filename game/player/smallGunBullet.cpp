#include "game/player/smallGunBullet.h"

#include "game/player/FastRound.h"

#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"
#include "game/core/SceneNames.h"

void smallGunBullet::awake() { prepareFastRound(*this, "smallGunBullet"); }

void smallGunBullet::update() {
    // A bullet fired into open water would otherwise fly for the rest of the level.
    lifeTime += world().time().deltaTime();
    if (lifeTime > static_cast<float>(lifeTimeOfTheBullet)) firing();
}

void smallGunBullet::onCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* struck = collision.gameObject;
    if (!struck) return;
    const int tankLayer = engine::Layers::nameToLayer(SceneNames::Layer::TankCollider);
    if (tankLayer < 0 || struck->layer() != tankLayer) firing();
    if (!struck->compareTag(SceneNames::Tag::Enemy) && !struck->compareTag(SceneNames::Tag::StandingEnemy)) return;
    // Ships and emplacements each answer to the damage entry by this name;
    // the first component that does takes the hit, once.
    for (const auto& c : struck->components())
        if (c->hasMethod("enemyHelathBar")) {
            c->call("enemyHelathBar", std::string("smallGun"));
            return;
        }
}

void smallGunBullet::firing() { world().destroy(gameObject()); }

const engine::FieldTable& smallGunBullet::fieldTable() {
    static const engine::FieldTable table =
        engine::FieldTable::of<smallGunBullet>("smallGunBullet")
            .field("explosionForce", &smallGunBullet::explosionForce, "N", 0, 1e9)
            .field("explosionRadius", &smallGunBullet::explosionRadius, "m", 0, 1000)
            .field("lifeTimeOfTheBullet", &smallGunBullet::lifeTimeOfTheBullet, "s", 0, 600);
    return table;
}
