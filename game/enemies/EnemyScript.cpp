/*
 * Runs a ship from frame to frame: update calls moveEnemy, which measures the distance to the
 * submarine, steers the agent, turns the gun and calls fireBullet. Hits arrive through
 * enemyHelathBar, which adds up damage in greenBarWidth and, at the limit, calls reportKill and
 * then wreck. The first hit also broadcasts myStatus, which only sets enemyHit and otherEnemy;
 * moveEnemy judges the distance on a later frame and turns them into inRange. The distance and
 * damage kept along the way are what onGUI draws from.
 */
#include "game/enemies/EnemyScript.h"

#include "game/enemies/EnemyHealthBar.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Gui.h"
#include "game/core/Coins.h"
#include "game/core/GameManger.h"
#include "game/core/OptionalObject.h"
#include "game/core/SceneNames.h"
#include "game/core/StoredKeys.h"
#include "game/services/SoundManager.h"

namespace {

// The bullet's behaviour lives in its own component, which the ship does not
// know by type: it writes the damage through the field the component
// declares, on the first component of the copy's root that has one.
void setBulletDamage(engine::GameObject& bullet, float damage) {
    // The search ends at the first damageValue found, even when set refuses the number; a
    // non-empty answer from set is the reason, and goes to the log.
    for (const auto& c : bullet.components()) {
        if (const engine::FieldInfo* field = c->fields().find("damageValue")) {
            const std::string problem = field->set(*c, damage);
            if (!problem.empty()) engine::Log::error(bullet.name() + ": damageValue " + problem);
            return;
        }
    }
    engine::Log::warning(bullet.name() + " has no component with a damageValue; the shot carries no damage");
}

}  // namespace

// broadcastMessage reaches myStatus through the name given here. The alert is sent with
// DontRequireReceiver, so a renamed entry would miss its ships without complaint.
const engine::MethodTable& EnemyScript::methods() const {
    static const engine::MethodTable table = engine::MethodTable::of<EnemyScript>()
                                                 .method("moveEnemy", &EnemyScript::moveEnemy)
                                                 .method("fireBullet", &EnemyScript::fireBullet)
                                                 .method("myStatus", &EnemyScript::myStatus)
                                                 .method("enemyHelathBar", &EnemyScript::enemyHelathBar);
    return table;
}

void EnemyScript::awake() {
    playerShootingStrengthFromMissile.assign(EnemyScript::kMainGunDamage.begin(), EnemyScript::kMainGunDamage.end());
    playerShootingStrengthFromGun.assign(EnemyScript::kMachineGunDamage.begin(), EnemyScript::kMachineGunDamage.end());
    // May be null: a ship without an agent still aims and fires, as each use tests it first.
    agent = getComponent<engine::NavMeshAgent>();
}

// The submarine is looked up at start rather than at awake: the level
// controller activates the chosen submarine in its own awake, which may come
// after a ship's when the ship was placed first.
void EnemyScript::start() {
    player = world().findWithTag(SceneNames::Tag::Player);
    // Starts the reload wait now rather than at time 0, so a ship made late in a level does not
    // count the time before it existed.
    tempTime = static_cast<float>(world().time().time());
}

void EnemyScript::update() { moveEnemy(); }

void EnemyScript::moveEnemy() {
    engine::GameObject* target = player.get();
    if (!target) return;  // the submarine is gone (or was never there): nothing to chase or aim at
    const glm::vec3 playerPos = target->transform().position();
    const glm::vec3 here = transform().position();
    const float d = glm::distance(playerPos, here);
    enemyDistance = d;

    engine::NavMeshAgent* nav = agent.get();
    // While enemyHit is set this chase pauses, and the alert test further down decides whether the
    // ship joins in.
    if (d <= static_cast<float>(detectDistance) && !enemyHit && nav) nav->setDestination(playerPos);

    if (d <= static_cast<float>(gunBarrelDetectionDistance)) {
        if (engine::GameObject* pivot = bulletRotationPoint.get()) {
            engine::Transform& t = pivot->transform();
            const glm::vec3 look = playerPos - t.position();
            // A pivot exactly at the submarine's position has no direction to look in, so it keeps
            // its rotation.
            if (glm::dot(look, look) > 0.0f) {
                const glm::quat aim = engine::Transform::lookRotation(look);
                // A share of the remaining turn, not a fixed angle: a frame of 0.02 s covers 0.1
                // of what is left, so the gun slows as it comes on target.
                const float f = kGunTurnRate * world().time().deltaTime();
                t.setRotation(glm::slerp(t.rotation(), aim, f));
            }
        }
        fireBullet();
    } else {
        // Out of gun range the wait is kept at its beginning, so a submarine coming into range
        // gets the delay before the first shot.
        tempTime = static_cast<float>(world().time().time());
    }

    // A ship within 80 m of the one hit sets inRange, which nothing here clears; one farther off
    // drops enemyHit and goes back to plain detection.
    if (enemyHit) {
        if (engine::GameObject* other = otherEnemy.get()) {
            if (glm::distance(other->transform().position(), here) < kAlertRadius)
                inRange = true;
            else
                enemyHit = false;
        }
    }

    // inRange chases at any distance, past detectDistance too. dontMoveEnemyWhenInRange holds off
    // this chase only, not the one by detection.
    if (inRange && !dontMoveEnemyWhenInRange && nav) nav->setDestination(playerPos);
}

// The wait counts from tempTime and the shot comes while the remaining time,
// cut to a whole number of seconds, is 0: from reloadTime - 1 seconds on.
void EnemyScript::fireBullet() {
    const double now = world().time().time();
    // With a reloadTime of 3, a wait of 1.5 s leaves 1.5, cut to 1, and holds fire; 2.1 s leaves
    // 0.9, cut to 0, and fires.
    const double r = static_cast<double>(reloadTime) - (now - static_cast<double>(tempTime));
    if (static_cast<int>(std::trunc(r)) != 0) return;

    const engine::Transform& muzzle = bulletGemerationPoint ? bulletGemerationPoint->transform() : transform();
    engine::GameObject* bullet =
        engine::Engine::current().instantiate(enemyBullet, muzzle.position(), muzzle.rotation());
    enemyBulletObj = bullet;
    // EnemyBulletScript reads damageValue only when it strikes, so setting it after the copy is
    // made is soon enough.
    if (bullet) setBulletDamage(*bullet, enemyShootingStrength);
    // The wait restarts even when no copy was made, so a failing template is not tried again on
    // the next frame.
    tempTime = static_cast<float>(now);
}

void EnemyScript::myStatus(engine::Ref<engine::GameObject> hitObj) {
    otherEnemy = hitObj;
    enemyHit = true;
}

// Gives the hit in bar pixels. Submarine 1's main gun against a shield of 4 takes 120 / 4 = 30, so
// two hits wreck the ship. A word other than the two tested counts as the main gun, no level
// controller means submarine 0, and an index outside the table logs an error and does no damage.
float EnemyScript::damageFor(const std::string& gunStatus) const {
    const GameManger* level = GameManger::instance.get();
    const int tankNo = level ? level->tankNo : 0;
    auto pick = [&](const std::vector<float>& table) {
        if (tankNo < 0 || tankNo >= static_cast<int>(table.size())) {
            engine::Log::error(gameObject().name() + ": no damage for submarine " + std::to_string(tankNo));
            return 0.0f;
        }
        return table[static_cast<size_t>(tankNo)];
    };
    if (gunStatus == "smallGun") return pick(playerShootingStrengthFromGun) / enemySheild;
    if (gunStatus == "airForce") return kAirStrikeDamage / enemySheild;
    return pick(playerShootingStrengthFromMissile) / enemySheild;
}

void EnemyScript::enemyHelathBar(std::string gunStatus) {
    // A ship is sunk, counted and paid for once.
    if (wrecked_) return;
    // Must come before the broadcast, which sets enemyHit again on this ship through myStatus;
    // cleared afterwards, it would undo the ship's own alert.
    enemyHit = false;
    if (!onlyOnce) {
        // Every ship under the group hears of the hit, this one too: at
        // distance 0 it is in range of itself and chases from its next frame.
        if (engine::GameObject* group = world().find(SceneNames::Object::EnemyGroup))
            group->broadcastMessage("myStatus", engine::Ref<engine::GameObject>(&gameObject()),
                                    engine::SendOptions::DontRequireReceiver);
    }
    onlyOnce = true;
    greenBarWidth += damageFor(gunStatus);
    if (greenBarWidth < kHealthBarWidth) return;
    // reportKill gives up early when there is no level controller, but the ship is wrecked all the
    // same.
    reportKill();
    wreck();
}

int EnemyScript::killReward(const std::string& sceneName) {
    const bool early = sceneName.find("Level1") != std::string::npos || sceneName.find("Level2") != std::string::npos;
    return early ? 1000 : 3000;
}

void EnemyScript::reportKill() {
    GameManger* level = GameManger::instance.get();
    if (!level) {
        engine::Log::warning(gameObject().name() + " was destroyed with no level controller to count it");
        return;
    }
    engine::Engine& engine = engine::Engine::current();
    const int reward = killReward(engine.activeSceneName());
    // Counted first, because the level's coins are worked out from the new count: at 1000 a ship,
    // the second kill makes 2000.
    level->enemiesKilledInCurrentLevel += 1;
    level->coinsInCurrentLevel = Coins::times(reward, level->enemiesKilledInCurrentLevel);
    engine::SettingsStore& store = engine.settings();
    Coins::addStored(store, StoredKeys::TotalCoins, level->coinsInCurrentLevel);
    engine::Log::info("Ship sunk: " + gameObject().name() + ", kill " + std::to_string(level->enemiesKilledInCurrentLevel) +
                      ", " + std::to_string(level->coinsInCurrentLevel) + " coins (TotalCoins " +
                      std::to_string(store.getInt(StoredKeys::TotalCoins)) + ")");
}

void EnemyScript::wreck() {
    // enemyHelathBar tests this flag, so a hit during the wait for removal cannot count or pay for
    // the ship again.
    wrecked_ = true;
    // Whatever sank it (shells, missiles, the machine gun, an air strike),
    // the ship goes up with a blast heard from where it lies.
    if (SoundManager* sound = SoundManager::instance.get()) sound->playBlastSoundAt(transform().position());
    setActiveIfPresent(destroySubmarine, false);
    setActiveIfPresent(crackSubmarine, true);
    if (engine::NavMeshAgent* nav = agent.get()) nav->setEnabled(false);
    setEnabled(false);
    if (auto* hull = getComponent<engine::BoxCollider>()) hull->setEnabled(false);
    setActiveIfPresent(dhumado, true);
    // The delay leaves the objects switched on above in view for a while, as they may belong to
    // this ship.
    world().destroy(gameObject(), kWreckRemovalDelay);
}

void EnemyScript::onGUI() {
    // Uses the distance from moveEnemy's last run; it stays as it was once the submarine is gone.
    if (enemyDistance > kBarVisibleDistance) return;
    const engine::Camera* cam = enemyHealthBarCamera();
    if (!cam) return;

    drawEnemyHealthBar({kHealthBarWidth, kHealthBarHeight, kBarScreenHeightPerTop, kBarHeightAboveShip, 20.0f}, *cam,
                       gameObject(), greenBarWidth, redBar, greenBar);
}

// The lower bound on enemySheild keeps a level file from giving damageFor a zero to divide by. The
// two damage tables are not listed, since awake fills them.
const engine::FieldTable& EnemyScript::fieldTable() {
    static const engine::FieldTable table =
        engine::FieldTable::of<EnemyScript>("EnemyScript")
            .field("enemyBullet", &EnemyScript::enemyBullet)
            .required()
            .field("bulletRotationPoint", &EnemyScript::bulletRotationPoint)
            .required()
            .field("bulletGemerationPoint", &EnemyScript::bulletGemerationPoint)
            .required()
            .field("detectDistance", &EnemyScript::detectDistance, "m", 0, 5000)
            .field("gunBarrelDetectionDistance", &EnemyScript::gunBarrelDetectionDistance, "m", 0, 5000)
            .field("reloadTime", &EnemyScript::reloadTime, "s", 0, 600)
            .field("enemyShootingStrength", &EnemyScript::enemyShootingStrength, "damage", 0, 100000)
            .field("enemySheild", &EnemyScript::enemySheild, "divisor", 0.001, 100000)
            .field("dontMoveEnemyWhenInRange", &EnemyScript::dontMoveEnemyWhenInRange)
            .field("crackSubmarine", &EnemyScript::crackSubmarine)
            .field("destroySubmarine", &EnemyScript::destroySubmarine)
            .field("dhumado", &EnemyScript::dhumado);
    return table;
}
