#include "game/enemies/EnemyBulletScript.h"

#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"
#include "game/core/GameManger.h"
#include "game/core/SceneNames.h"

namespace {

// The submarine's damage counter, known by its field table rather than by
// type: enemy fire lowers it past its range without the checks a level file
// gets, and the next frame's clamp on the submarine puts it right.
bool lowerDamageCounter(engine::GameObject& hull, int amount) {
    for (const auto& c : hull.components()) {
        if (c->fields().className() != "SubmarineHit") continue;
        const engine::FieldInfo* health = c->fields().find("health");
        if (!health || health->kind != engine::FieldKind::Int) break;
        const int now = std::get<int>(health->get(*c));
        health->write(*c, now - amount);
        return true;
    }
    return false;
}

}  // namespace

const engine::FieldTable& EnemyBulletScript::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<EnemyBulletScript>("EnemyBulletScript")
                                                .field("damageValue", &EnemyBulletScript::damageValue, "", 0, 100000);
    return table;
}

void EnemyBulletScript::awake() {
    auto* body = getComponent<engine::RigidBody>();
    if (!body) return;
    const std::string& name = gameObject().name();
    const bool standing = name == kStandingBulletCopy || name == kStandingMissileCopy;
    body->addForce(transform().forward() * (standing ? kStandingPush : kPush), engine::ForceMode::Force);
}

int EnemyBulletScript::hullDamage(float damageValue, int shieldPoints) {
    return static_cast<int>(damageValue) * 100 / shieldPoints;
}

void EnemyBulletScript::onCollisionEnter(const engine::Collision& collision) {
    // One step may bring several contacts before the removal at the frame's end.
    if (struck_ || !collision.gameObject) return;
    struck_ = true;
    engine::GameObject& struck = *collision.gameObject;
    engine::Log::debug("ONCollidee....................................");
    engine::Log::debug("Name" + struck.name());
    if (struck.compareTag(SceneNames::Tag::Player)) {
        // A collider of the submarine's own (its gun's) moves with the hull's
        // body; the hull is what is held and what keeps the damage counter.
        engine::GameObject* hull = &struck;
        if (!struck.getComponent<engine::RigidBody>() && collision.rigidBody) hull = &collision.rigidBody->gameObject();
        strikePlayer(*hull);
    }
    if (struck.compareTag(SceneNames::Tag::Obstacle)) engine::Log::debug("obstacles..............");
    world().destroy(gameObject());
}

void EnemyBulletScript::strikePlayer(engine::GameObject& hull) {
    GameManger* level = GameManger::instance.get();
    if (level) level->startCoroutine("Close", engine::Ref<engine::GameObject>(&hull));
    if (auto* body = hull.getComponent<engine::RigidBody>()) {
        body->setKinematic(true);
        body->setConstraints(engine::RigidBodyConstraints::FreezeAll);
    }
    if (!level) {
        engine::Log::warning(gameObject().name() + " struck " + hull.name() + " with no level controller to take the hit");
        return;
    }
    const auto shield = level->playerSheild.find(level->tankNo);
    if (shield == level->playerSheild.end() || shield->second <= 0) {
        engine::Log::error("No shield points for submarine " + std::to_string(level->tankNo) + "; its hull takes no damage");
    } else {
        const int amount = hullDamage(damageValue, shield->second);
        if (!lowerDamageCounter(hull, amount)) engine::Log::warning(hull.name() + " has no SubmarineHit health to lower");
        engine::Log::debug("Div................" + std::to_string(amount));
    }
    level->call("playerHealthBarStatus", damageValue);
    engine::Engine::current().vibrator().vibrate(kVibrationMilliseconds);
    level->startCoroutine("showPlayerHitEffect");
}
