#include "game/enemies/standingEnemyScript.h"

#include "game/enemies/EnemyHealthBar.h"

#include <cmath>

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Gui.h"
#include "game/core/GameManger.h"
#include "game/core/SceneNames.h"
#include "game/enemies/EnemyBulletScript.h"
#include "game/enemies/EnemyScript.h"
#include "game/services/SoundManager.h"

const engine::MethodTable& standingEnemyScript::methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::of<standingEnemyScript>()
            .method("fireBullet", &standingEnemyScript::fireBullet)
            .method("callMissileToHitTank", &standingEnemyScript::callMissileToHitTank)
            .method("enemyHelathBar", &standingEnemyScript::enemyHelathBar);
    return table;
}

void standingEnemyScript::awake() {
    playerShootingStrengthFromMissile.assign(EnemyScript::kMainGunDamage.begin(), EnemyScript::kMainGunDamage.end());
    playerShootingStrengthFromGun.assign(EnemyScript::kMachineGunDamage.begin(), EnemyScript::kMachineGunDamage.end());
}

// As for the ships, the submarine is looked up at start: the level controller
// activates the chosen one in its own awake, which may come after this one's.
void standingEnemyScript::start() {
    tempTime = static_cast<float>(world().time().time());
    player = world().findWithTag(SceneNames::Tag::Player);
}

void standingEnemyScript::update() {
    engine::GameObject* target = player.get();
    if (!target) return;  // the submarine is gone: nothing to fire at
    enemyDistance = glm::distance(target->transform().position(), transform().position());
    if (enemyDistance < static_cast<float>(detectDistance))
        fireBullet();
    else
        tempTime = static_cast<float>(world().time().time());
}

// The wait counts from tempTime in single precision and the shot comes while
// the remaining time, cut to a whole number of seconds, is 0: from
// reloadTime - 1 seconds on, as for the ships.
void standingEnemyScript::fireBullet() {
    const float now = static_cast<float>(world().time().time());
    const float r = static_cast<float>(reloadTime) - (now - tempTime);
    if (static_cast<int>(r) != 0) return;

    const engine::Transform& muzzle = bulletGenerationPoint ? bulletGenerationPoint->transform() : transform();
    if (!enemyBullet.empty()) engine::Engine::current().instantiate(enemyBullet, muzzle.position(), muzzle.rotation());
    tempTime = now;
    // The level's submarine, as the level controller knows it; the one found
    // at start when there is no level controller.
    const GameManger* level = GameManger::instance.get();
    if (engine::GameObject* sub = level && level->playerObj ? level->playerObj.get() : player.get())
        playerPos = sub->transform().position();
    startCoroutine("callMissileToHitTank");
}

// Each shot's drop reads playerPos when it falls due, so overlapping drops
// all fall on the spot recorded at the latest shot.
engine::Coroutine standingEnemyScript::callMissileToHitTank() {
    co_await engine::seconds(kMissileDelay);
    if (enemyMissile.empty()) co_return;
    const glm::vec3 above(playerPos.x, playerPos.y + kMissileHeight, playerPos.z);
    engine::GameObject* missile = engine::Engine::current().instantiateAt(enemyMissile, above);
    enemyBulletObj = missile;
    if (!missile) co_return;
    if (auto* round = missile->getComponent<EnemyBulletScript>())
        round->damageValue = enemyShootingStrength;
    else
        engine::Log::warning(missile->name() + " has no EnemyBulletScript; the missile carries no damage");
}

float standingEnemyScript::damageFor(const std::string& gunStatus) const {
    int shield = enemySheild;
    if (shield < 1) {
        engine::Log::error(gameObject().name() + ": enemySheild " + std::to_string(shield) + " is below 1; taken as 1");
        shield = 1;
    }
    const GameManger* level = GameManger::instance.get();
    const int tankNo = level ? level->tankNo : 0;
    auto pick = [&](const std::vector<float>& table) {
        if (tankNo < 0 || tankNo >= static_cast<int>(table.size())) {
            engine::Log::error(gameObject().name() + ": no damage for submarine " + std::to_string(tankNo));
            return 0.0f;
        }
        return table[static_cast<size_t>(tankNo)];
    };
    if (gunStatus == "smallGun") return pick(playerShootingStrengthFromGun) / static_cast<float>(shield);
    // Whole numbers here, unlike the ships: a shield above 30 turns an air strike away.
    if (gunStatus == "airForce") return static_cast<float>(kAirStrikeDamage / shield);
    return pick(playerShootingStrengthFromMissile) / static_cast<float>(shield);
}

void standingEnemyScript::enemyHelathBar(std::string gunStatus) {
    greenBarWidth += damageFor(gunStatus);
    if (greenBarWidth < kHealthBarWidth) return;
    engine::Log::info("Emplacement destroyed: " + gameObject().name());
    if (SoundManager* sound = SoundManager::instance.get()) sound->playBlastSoundAt(transform().position());
    world().destroy(gameObject());
}

void standingEnemyScript::onGUI() {
    if (enemyDistance > kBarVisibleDistance) return;
    const engine::Camera* cam = enemyHealthBarCamera();
    if (!cam) return;

    drawEnemyHealthBar({kHealthBarWidth, kHealthBarHeight, kBarScreenHeightPerTop, kBarHeightAbove, 50.0f}, *cam,
                       gameObject(), greenBarWidth, redBar, greenBar);
}

const engine::FieldTable& standingEnemyScript::fieldTable() {
    static const engine::FieldTable table =
        engine::FieldTable::of<standingEnemyScript>("standingEnemyScript")
            .field("bulletGenerationPoint", &standingEnemyScript::bulletGenerationPoint)
            .required()
            .field("enemyBullet", &standingEnemyScript::enemyBullet)
            .required()
            .field("enemyMissile", &standingEnemyScript::enemyMissile)
            .required()
            .field("reloadTime", &standingEnemyScript::reloadTime, "s", 0, 600)
            .field("enemyShootingStrength", &standingEnemyScript::enemyShootingStrength, "damage", 0, 100000)
            .field("detectDistance", &standingEnemyScript::detectDistance, "m", 0, 5000)
            .field("enemySheild", &standingEnemyScript::enemySheild, "divisor", 1, 100000);
    return table;
}
