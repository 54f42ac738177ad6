/*
 * Drives an attacker's movement and shooting each frame, beside a one-time slow-motion sequence.
 * awake() switches to the enemy camera and schedules PauseState(), which slows time and schedules
 * GoNormal(), which restores time and the main camera. Both are called by name, so they must stay
 * registered in methods(). update() runs throughout, and its timing slows with the game clock.
 */
#include "game/enemies/Enemy.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "game/core/OptionalObject.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "game/core/SceneNames.h"

namespace {
// Moves `from` towards `to` by at most `step` metres (away from it when negative).
glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float step) {
    // From 10 m away, a step of 0.5 leaves 9.5 m and a step of -0.5 leaves 10.5 m. A step of 12
    // lands on the target instead of overshooting; the step >= 0 test keeps that snap away from
    // retreats.
    glm::vec3 delta = to - from;
    float d = glm::length(delta);
    if (d == 0.0f) return from;  // no direction to back away along
    if (step >= 0.0f && d <= step) return to;
    return from + delta / d * step;
}
}  // namespace

const engine::MethodTable& Enemy::methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::of<Enemy>().method("PauseState", &Enemy::PauseState).method("GoNormal", &Enemy::GoNormal);
    return table;
}

void Enemy::awake() {
    // The countdown starts full, so the first shot comes one interval after waking.
    timebtwShots = StartTimebtwShots;
    setActiveIfPresent(MainCam, false);
    setActiveIfPresent(EnemyCam, true);
    engine::Log::debug("Slow Motion Scale");
    invoke("PauseState", kSlowMotionAfter);
}

void Enemy::PauseState() {
    world().time().setTimeScale(kSlowMotionScale);
    engine::Log::debug("PauseScale");
    setActiveIfPresent(MissileLaunched, true);
    // This delay counts in game time, already slowed to a tenth, so 0.6 s lasts about 6 s for the
    // player.
    invoke("GoNormal", kSlowMotionLength);
}

void Enemy::GoNormal() {
    setActiveIfPresent(MissileLaunched, false);
    engine::Log::debug("NormalScale");
    world().time().setTimeScale(1.0f);
    setActiveIfPresent(MainCam, true);
    setActiveIfPresent(EnemyCam, false);
}

void Enemy::update() {
    const engine::Time& time = world().time();
    // The search repeats each frame until a player object turns up, and the result is then kept.
    if (!Subplayer) Subplayer = world().findWithTag(SceneNames::Tag::Player);
    if (engine::GameObject* sub = Subplayer.get()) {
        glm::vec3 here = transform().position();
        glm::vec3 there = sub->transform().position();
        float d = glm::distance(here, there);
        // Between the two distances it holds its place: with awayDistance 50 and RetratDistance
        // 20, it closes in at 60 m, stays at 30 m and backs off at 10 m.
        if (d > awayDistance) {
            transform().setPosition(moveTowards(here, there, speed * time.smoothDeltaTime()));
        } else if (d < RetratDistance) {
            transform().setPosition(moveTowards(here, there, -speed * time.deltaTime()));
        }
    }
    // Shooting does not depend on a target having been found. Without a Canon the projectile
    // appears at the attacker's own position.
    if (timebtwShots <= 0.0f) {
        glm::vec3 muzzle = Canon ? Canon->transform().position() : transform().position();
        engine::Engine::current().instantiate(projectile, muzzle);
        timebtwShots = StartTimebtwShots;
    } else {
        timebtwShots -= time.deltaTime();
    }
}

const engine::FieldTable& Enemy::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<Enemy>("Enemy")
        .field("StartTimebtwShots", &Enemy::StartTimebtwShots, "s", 0, 600)
        .field("projectile", &Enemy::projectile)
        .field("speed", &Enemy::speed, "m/s", 0, 200)
        .field("awayDistance", &Enemy::awayDistance, "m", 0, 5000)
        .field("RetratDistance", &Enemy::RetratDistance, "m", 0, 5000)
        .field("Subplayer", &Enemy::Subplayer)
        .field("EnemyCam", &Enemy::EnemyCam)
        .field("MainCam", &Enemy::MainCam)
        .required()
        .field("MissileLaunched", &Enemy::MissileLaunched)
        .field("Canon", &Enemy::Canon);
    return table;
}
