#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"
#include "game/autopilot/RoutePlanner.h"
#include "game/core/GameManger.h"
#include "game/core/RouteMarkers.h"
#include "game/core/SceneNames.h"
#include "game/enemies/EnemyScript.h"
#include "game/enemies/GateOpen.h"
#include "game/enemies/standingEnemyScript.h"
#include "game/enemies/targetScript.h"
#include "game/player/Launcher.h"
#include "game/player/SubmarineHit.h"
#include "game/player/SubmarineMovement.h"
#include "game/player/VexTankGunController.h"

namespace {

constexpr float kPi = 3.14159265f;
// The boat is at the surface (and its deck gun above the water) from here up.
constexpr float kSurfacedAt = SubmarineMovement::kSurfaceHeight - 0.4f;
// A waypoint counts as passed within this many metres, seen from above.
constexpr float kWaypointReach = 6.0f;
constexpr float kCornerReach = 3.5f;
// Ships and towers nearer than this (metres, seen from above) draw the boat's
// fire when they stand by its way; one being fought is left beyond kDropRange.
constexpr float kEngageRange = 70.0f;
constexpr float kDropRange = 95.0f;
constexpr float kAirStrikeRange = 110.0f;
constexpr double kGiveUpAfter = 30.0;  // seconds of game time on one enemy
// An enemy out of sight this long is left for a while (kHiddenPause), and one
// whose damage has not risen for kNoDamageFor seconds is left for good: the
// guns are not reaching it from where the boat can be.
constexpr double kHiddenFor = 10.0;
constexpr double kHiddenPause = 20.0;
constexpr double kNoDamageFor = 12.0;
// The hull's percentage under which no new fight is started, and under which
// one going on is broken off.
constexpr int kHullToFight = 45;
constexpr int kHullToBreakOff = 30;
// Enemies this near draw the boat's fire from any side, not only ahead.
constexpr float kCloseThreat = 20.0f;
// The deck gun is fired when the bow points within this many radians of the
// enemy (3.4 degrees: a patrol boat's beam at 50 m), the missiles a little wider.
constexpr float kGunCone = 0.06f;
constexpr float kMissileCone = 0.09f;
constexpr float kMachineGunRange = 45.0f;  // metres
// Cells of the planning grid, and the water planned beyond the leg's ends.
constexpr float kGridCell = 2.0f;
constexpr float kGridMargin = 50.0f;

engine::Engine& eng() { return engine::Engine::current(); }
glm::vec2 flat(glm::vec3 p) { return {p.x, p.z}; }

// Damage an enemy has taken, in its health bar's pixels; negative when it has no bar.
float damageTaken(const engine::GameObject& enemy) {
    if (const auto* ship = enemy.getComponent<EnemyScript>()) return ship->greenBarWidth;
    if (const auto* tower = enemy.getComponent<standingEnemyScript>()) return tower->greenBarWidth;
    return -1.0f;
}

}  // namespace

Autopilot::~Autopilot() = default;

Autopilot& Autopilot::board(engine::World& world, std::uint32_t seed, bool quitWhenDone) {
    Autopilot& pilot = world.createObject("Autopilot").addComponent<Autopilot>();
    pilot.seed = seed;
    pilot.quitWhenDone = quitWhenDone;
    return pilot;
}

void Autopilot::start() {
    random_ = seed == 0 ? 1u : seed;
    startTime_ = world().time().unscaledTime();
}

bool Autopilot::findLevel() {
    if (!level_) level_ = GameManger::instance;
    GameManger* level = level_.get();
    if (!level) return false;
    if (!sub_) {
        for (engine::GameObject* o : world().findAllWithTag(SceneNames::Tag::Player))
            if (o->getComponent<SubmarineMovement>()) {
                sub_ = o;
                break;
            }
        if (!sub_) return false;
        if (auto* hull = sub_->getComponent<engine::BoxCollider>()) {
            const glm::vec3 size = hull->size();
            // Round the hull's beam and height, with a metre to spare.
            hullRadius_ = 0.5f * std::max(size.x, size.y) + 1.0f;
        }
    }
    if (!goal_)
        if (auto* ring = world().findObjectOfType<targetScript>()) goal_ = &ring->gameObject();
    return goal_ && sub_;
}

void Autopilot::collectWaypoints() {
    waypoints_.clear();
    for (engine::GameObject* marker : RouteMarkers::inOrder(world()))
        waypoints_.push_back({marker->transform().position(), marker->name()});
    if (waypoints_.empty() || glm::length(flat(waypoints_.back().position) - flat(goal_->transform().position())) > 1.0f)
        waypoints_.push_back({goal_->transform().position(), goal_->name()});
    engine::Log::info("autopilot: " + std::to_string(waypoints_.size()) + " waypoints to " + goal_->name() +
                      (waypoints_.size() > 1 ? " along the route" : ", no route markers: straight for the goal"));
    enemiesAtStart_ = static_cast<int>(level_->enemiesObj.size());
}

bool Autopilot::blocks(engine::Collider& c) const {
    const engine::GameObject* sub = sub_.get();
    const engine::GameObject* goal = goal_.get();
    engine::GameObject& o = c.gameObject();
    engine::Transform& root = o.transform().root();
    if (sub && (&o == sub || o.transform().isChildOf(sub->transform()))) return false;
    if (goal && (&o == goal || o.transform().isChildOf(goal->transform()))) return false;
    // A trigger stops nothing unless it is a hazard (the mine field's).
    if (c.isTrigger() && !o.compareTag(SceneNames::Tag::HazardTrigger)) return false;
    // Ships sail away and loose bodies get pushed aside: only what stands still is planned round.
    if (o.compareTag(SceneNames::Tag::Enemy) || root.gameObject().compareTag(SceneNames::Tag::Enemy)) return false;
    if (engine::RigidBody* body = c.attachedRigidBody(); body && !body->isKinematic()) return false;
    return std::none_of(gates_.begin(), gates_.end(), [&](const engine::Ref<engine::GameObject>& g) {
        return g && (&o == g.get() || o.transform().isChildOf(g->transform()));
    });
}

bool Autopilot::hullFits(glm::vec3 centre) const {
    auto* physics = eng().module<engine::PhysicsWorld>();
    if (!physics) return true;
    for (engine::Collider* c : physics->overlapSphere(centre, hullRadius_, engine::PhysicsWorld::kDefaultRaycastLayers))
        if (blocks(*c)) return false;
    return true;
}

float Autopilot::clearAhead(float reach) const {
    auto* physics = eng().module<engine::PhysicsWorld>();
    const auto* hull = sub_->getComponent<engine::BoxCollider>();
    if (!physics || !hull) return reach;
    const engine::Transform& t = sub_->transform();
    const engine::RigidBody* body = sub_->getComponent<engine::RigidBody>();
    // A little wider than the hull, so a wall grazed along the side counts too.
    const glm::vec3 half = 0.5f * hull->size() + glm::vec3(0.4f, 0.0f, 0.0f);
    float clear = reach;
    glm::vec3 from = t.position();
    // Casts again past anything that does not block, up to a few times.
    for (int i = 0; i < 4 && clear > 0.0f; ++i) {
        const auto hit = physics->boxCast(from, half, t.rotation(), t.forward(), clear,
                                          engine::PhysicsWorld::kDefaultRaycastLayers, engine::QueryTriggers::Collide, body);
        if (!hit) return reach;
        if (blocks(*hit->collider)) return (reach - clear) + hit->distance;
        const float step = hit->distance + 0.5f;
        from += t.forward() * step;
        clear -= step;
    }
    return reach;
}

void Autopilot::planLeg() {
    const glm::vec3 from = sub_->transform().position();
    const glm::vec3 to = waypoints_[waypoint_].position;
    // The hull must fit at every depth it passes on the way from one depth to the other.
    const float top = std::min(std::max(from.y, to.y), SubmarineMovement::kSurfaceHeight - hullRadius_);
    const float bottom = std::min(std::min(from.y, to.y), top);
    std::vector<float> depths{bottom};
    for (float y = bottom + 2.5f; y < top; y += 2.5f) depths.push_back(y);
    if (top > bottom) depths.push_back(top);

    gates_.clear();
    for (GateOpen* opener : world().findObjectsOfType<GateOpen>())
        if (opener->gates) gates_.push_back(opener->gates);

    RoutePlanner grid(glm::min(flat(from), flat(to)) - kGridMargin, glm::max(flat(from), flat(to)) + kGridMargin,
                      kGridCell);
    grid.survey([&](glm::vec2 p) {
        for (float y : depths)
            if (!hullFits({p.x, y, p.y})) return false;
        return true;
    });
    path_ = grid.plan(flat(from), flat(to));
    if (path_.empty()) {
        engine::Log::warning("autopilot: no open water to " + waypoints_[waypoint_].name + ", heading straight for it");
        path_.push_back(flat(to));
    }
    corner_ = 0;
    float length = 0.0f;
    glm::vec2 at = flat(from);
    for (glm::vec2 p : path_) length += glm::length(p - at), at = p;
    engine::Log::info("autopilot: way to " + waypoints_[waypoint_].name + ": " + std::to_string(path_.size()) +
                      (path_.size() == 1 ? " leg, " : " legs, ") + std::to_string(std::lround(length)) + " m");
}

float Autopilot::headingError(glm::vec2 towards) const {
    const glm::vec3 f = sub_->transform().forward();
    const glm::vec2 fwd = glm::length(glm::vec2(f.x, f.z)) > 1e-4f ? glm::normalize(glm::vec2(f.x, f.z)) : glm::vec2(0, 1);
    if (glm::length(towards) < 1e-4f) return 0.0f;
    const glm::vec2 d = glm::normalize(towards);
    // Positive when the point lies to starboard: a positive turn swings the bow that way.
    return std::atan2(fwd.y * d.x - fwd.x * d.y, glm::dot(fwd, d));
}

void Autopilot::steerTowards(glm::vec2 point, float throttleAhead) {
    const float err = headingError(point - flat(sub_->transform().position()));
    float yawRate = 0.0f;
    if (auto* body = sub_->getComponent<engine::RigidBody>()) yawRate = body->angularVelocity().y;
    horizontal_ = std::clamp(2.0f * err - 0.8f * yawRate, -1.0f, 1.0f);
    const float a = std::abs(err);
    vertical_ = throttleAhead * (a > 1.2f ? 0.15f : 1.0f - 0.65f * a);
}

float Autopilot::estimatedSecondsToGoal() const {
    glm::vec2 at = flat(sub_->transform().position());
    float length = 0.0f;
    for (size_t i = corner_; i < path_.size(); ++i) length += glm::length(path_[i] - at), at = path_[i];
    for (size_t i = waypoint_ + 1; i < waypoints_.size(); ++i) {
        const glm::vec2 next = flat(waypoints_[i].position);
        length += glm::length(next - at);
        at = next;
    }
    return length / std::max(cruiseSpeed_, 2.0f);
}

bool Autopilot::inSight(const engine::GameObject& enemy) const {
    auto* physics = eng().module<engine::PhysicsWorld>();
    if (!physics) return true;
    // Level with the deck gun of a surfaced boat, as its shells fly.
    const float gunHeight = SubmarineMovement::kSurfaceHeight + 0.8f;
    const glm::vec3 from = sub_->transform().position();
    const glm::vec3 eye{from.x, gunHeight, from.z};
    const glm::vec3 to{enemy.transform().position().x, gunHeight, enemy.transform().position().z};
    const glm::vec3 along = to - eye;
    const float distance = glm::length(along);
    if (distance < 1.0f) return true;
    const auto hit = physics->raycast(eye, along / distance, distance, engine::PhysicsWorld::kDefaultRaycastLayers,
                                      engine::QueryTriggers::Ignore);
    if (!hit || !hit->gameObject) return true;
    engine::GameObject& struck = *hit->gameObject;
    if (&struck == &enemy || struck.transform().isChildOf(enemy.transform())) return true;
    // Only scenery hides it: another ship or a loose body is shot through or pushed aside.
    if (hit->rigidBody && !hit->rigidBody->isKinematic()) return true;
    if (struck.transform().root().gameObject().compareTag(SceneNames::Tag::Enemy)) return true;
    if (sub_ && struck.transform().isChildOf(sub_->transform())) return true;
    engine::Log::debug("autopilot: " + enemy.name() + " hidden by " + struck.name());
    return false;
}

bool Autopilot::droppedNow(const engine::GameObject& enemy) const {
    const double now = world().time().time();
    return std::any_of(dropped_.begin(), dropped_.end(),
                       [&](const Dropped& d) { return d.object.get() == &enemy && now < d.until; });
}

Autopilot::Target Autopilot::pickTarget() const {
    Target best;
    GameManger* level = level_.get();
    if (!level) return best;
    const SubmarineHit* hull = sub_->getComponent<SubmarineHit>();
    const int health = hull ? hull->health : 100;
    // Time for a fight only with the way to the goal well covered, and more of
    // it the more the hull has worn: a fight costs hull as well as seconds.
    const float margin = 1.4f * estimatedSecondsToGoal() + 20.0f + 0.5f * static_cast<float>(100 - health);
    const bool timeToFight = level->temp_time > margin && health >= kHullToFight;
    const glm::vec2 at = flat(sub_->transform().position());
    const glm::vec2 wayAhead = path_.empty() ? glm::vec2(0.0f) : path_[std::min(corner_, path_.size() - 1)] - at;
    float bestDistance = 1e9f;
    for (const auto& ref : level->enemiesObj) {
        engine::GameObject* enemy = ref.get();
        if (!enemy || !enemy->activeInHierarchy()) continue;
        if (droppedNow(*enemy)) continue;
        const glm::vec2 offset = flat(enemy->transform().position()) - at;
        const float d = glm::length(offset);
        const bool engaged = engaged_ && engaged_.get() == enemy;
        if (d > (engaged ? kDropRange : kEngageRange)) continue;
        if (!engaged) {
            if (!timeToFight) continue;
            // Only what stands by the way ahead: an enemy far off to the side or behind is left.
            if (glm::length(wayAhead) > 1.0f && d > kCloseThreat) {
                const float off = std::acos(std::clamp(glm::dot(glm::normalize(wayAhead), offset / d), -1.0f, 1.0f));
                if (off > 1.4f) continue;
            }
        }
        // Keep on the one being fought.
        const float rank = engaged ? d - 40.0f : d;
        if (rank < bestDistance) {
            bestDistance = rank;
            best.object = enemy;
            best.distance = d;
            best.bearing = headingError(offset);
        }
    }
    return best;
}

bool Autopilot::tap(engine::Key key) {
    for (const Held& h : held_)
        if (h.key == key) return false;
    pendingKeys_.emplace_back(key, true);
    held_.push_back({key, 2});
    return true;
}

void Autopilot::hold(engine::Key key, bool down) {
    auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.key == key; });
    if (down && it == held_.end()) {
        pendingKeys_.emplace_back(key, true);
        held_.push_back({key, -1});
    } else if (!down && it != held_.end() && it->frames < 0) {
        pendingKeys_.emplace_back(key, false);
        held_.erase(it);
    }
}

void Autopilot::fight(const Target& target) {
    engine::GameObject* enemy = target.object.get();
    const double now = world().time().time();
    if (engaged_.get() != enemy) {
        engaged_ = enemy;
        engagedSince_ = now;
        hiddenSince_ = -1.0;
        damageSeen_ = damageTaken(*enemy);
        damageRoseAt_ = now;
        engine::Log::info("autopilot: firing at " + enemy->name() + " (" + std::to_string(std::lround(target.distance)) +
                          " m)");
    }
    const float damage = damageTaken(*enemy);
    if (damage > damageSeen_) {
        damageSeen_ = damage;
        damageRoseAt_ = now;
    }
    const SubmarineHit* hull = sub_->getComponent<SubmarineHit>();
    if (hull && hull->health < kHullToBreakOff)
        return dropTarget("the hull is down to " + std::to_string(hull->health) + "%", INFINITY);
    if (now - engagedSince_ > kGiveUpAfter) return dropTarget("too long on it", INFINITY);
    if (damage >= 0.0f && now - damageRoseAt_ > kNoDamageFor) return dropTarget("no hits on it", INFINITY);
    // Hidden behind scenery the guns would only strike the rock: sail on
    // along the way until it shows, with the air strike still on call, and
    // leave it for a while when it stays hidden.
    const bool visible = inSight(*enemy);
    if (visible) {
        hiddenSince_ = -1.0;
    } else if (hiddenSince_ < 0.0) {
        hiddenSince_ = now;
    } else if (now - hiddenSince_ > kHiddenFor) {
        return dropTarget("out of sight", kHiddenPause);
    }
    // The deck gun and the machine gun are above the water: come up to fight.
    slider_ = 1.0f;
    if (visible) {
        steerTowards(flat(enemy->transform().position()), target.distance > 35.0f ? 0.45f : 0.0f);
    } else {
        followPath(0.7f);
    }
    const bool surfaced = sub_->transform().position().y >= kSurfacedAt;
    const float off = visible ? std::abs(target.bearing) : kPi;

    if (auto* gun = VexTankGunController::instance.get()) {
        // The rings on the HUD show these: a full ring is a loaded gun.
        if (gun->jetPlaneLoadingTime > VexTankGunController::kAirStrikeRecharge + 0.1 && target.distance < kAirStrikeRange &&
            now - lastAirStrike_ > 1.0) {
            lastAirStrike_ = now;
            if (tap(engine::Key::Return)) engine::Log::info("autopilot: calling an air strike on " + enemy->name());
        }
        if (surfaced && off < kGunCone && gun->ammo > 0 && gun->loadingTime > gun->reloadTime + 0.05 &&
            now - lastGun_ > 0.5) {
            lastGun_ = now;
            tap(engine::Key::Space);
        }
        hold(engine::Key::LeftControl, surfaced && off < 0.15f && target.distance < kMachineGunRange);
    }
    // A level that limits the missiles shows how many are left on their button.
    const Launcher* launcher = Launcher::instance.get();
    const bool missileNow = !launcher || launcher->missiles != 0;
    if (missileNow && off < kMissileCone && now - lastMissile_ > 1.5) {
        lastMissile_ = now;
        tap(engine::Key::Tab);
    }
}

void Autopilot::dropTarget(const std::string& why, double seconds) {
    engine::GameObject* enemy = engaged_.get();
    if (enemy) {
        engine::Log::info("autopilot: leaving " + enemy->name() + " (" + why + "), back on the route");
        dropped_.push_back({engaged_, world().time().time() + seconds});
    }
    engaged_.reset();
    hold(engine::Key::LeftControl, false);
    planLeg();  // the fight moved the boat off its path
}

void Autopilot::advanceWaypoint() {
    if (waypoint_ + 1 >= waypoints_.size()) return;
    if (glm::length(flat(waypoints_[waypoint_].position) - flat(sub_->transform().position())) >= kWaypointReach) return;
    ++waypoint_;
    engine::Log::info("autopilot: waypoint " + std::to_string(waypoint_ + 1) + "/" + std::to_string(waypoints_.size()) +
                      " (" + waypoints_[waypoint_].name + ")");
    planLeg();
}

void Autopilot::followPath(float throttle) {
    const glm::vec2 at = flat(sub_->transform().position());
    while (corner_ + 1 < path_.size() && glm::length(path_[corner_] - at) < kCornerReach) ++corner_;
    steerTowards(path_[corner_], throttle);
}

void Autopilot::finish(Outcome outcome, const std::string& why) {
    outcome_ = outcome;
    horizontal_ = vertical_ = slider_ = 0.0f;
    for (const Held& h : held_) pendingKeys_.emplace_back(h.key, false);
    held_.clear();
    GameManger* level = level_.get();
    const int left = level ? std::max(level->temp_time, 0) : 0;
    kills_ = level ? level->enemiesKilledInCurrentLevel : 0;
    const SubmarineHit* hull = sub_ ? sub_->getComponent<SubmarineHit>() : nullptr;
    std::string hullLine = ", hull " + std::to_string(hull ? hull->health : 0) + "%";
    if (level && level->tankNo >= 0 && level->tankNo < static_cast<int>(level->tankList.size()))
        if (const engine::GameObject* boat = level->tankList[static_cast<size_t>(level->tankNo)].get())
            hullLine += ", boat " + boat->name();
    if (outcome == Outcome::Won) {
        const int coins = kills_ * EnemyScript::killReward(eng().activeSceneName()) + 2 * left;
        summary_ = "won with " + std::to_string(left) + " s left, " + std::to_string(kills_) + " kills, " +
                   std::to_string(coins) + " coins" + hullLine;
    } else if (!level) {
        summary_ = "lost (" + why + ")";
    } else {
        summary_ = "lost (" + why + ") with " + std::to_string(left) + " s left, " + std::to_string(kills_) + " kills" + hullLine;
    }
    engine::Log::info("autopilot: " + summary_);
    if (quitWhenDone) eng().quit();
}

void Autopilot::update() {
    for (auto it = held_.begin(); it != held_.end();) {
        if (it->frames > 0 && --it->frames == 0) {
            pendingKeys_.emplace_back(it->key, false);
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
    if (outcome_ != Outcome::Playing) return;
    // The boat once found and now gone was sunk: struck off by the hull's wear or blown up.
    if (levelFound_ && !sub_) return finish(Outcome::Lost, "sunk");
    if (!levelFound_ && !findLevel()) {
        if (world().time().unscaledTime() - startTime_ > kNoLevelAfter)
            finish(Outcome::Lost, "no level here: no level controller, submarine or goal ring");
        return;
    }
    levelFound_ = true;
    if (!level_) return finish(Outcome::Lost, "the level controller went");
    if (waypoints_.empty()) {
        collectWaypoints();
        planLeg();
        progressMark_ = flat(sub_->transform().position());
        progressCheck_ = world().time().time();
    }
    GameManger& level = *level_;
    const double cap = gameTimeCap > 0.0 ? gameTimeCap : level.LevelTime + kCapMargin;
    if (level.buttonClick == GameState::levelWinState) return finish(Outcome::Won, "");
    if (level.buttonClick == GameState::levelFailedState)
        return finish(Outcome::Lost, level.temp_time <= 0 ? "time ran out" : "sunk");
    if (world().time().unscaledTime() - startTime_ > cap) return finish(Outcome::Lost, "game-time cap reached");
    if (level.buttonClick != GameState::ingameState) {
        horizontal_ = vertical_ = 0.0f;
        return;
    }
    decide();
}

void Autopilot::decide() {
    const double now = world().time().time();
    const glm::vec3 pos = sub_->transform().position();
    const glm::vec2 at = flat(pos);
    glm::vec3 velocity(0.0f);
    if (auto* body = sub_->getComponent<engine::RigidBody>()) velocity = body->velocity();
    const Waypoint& wp = waypoints_[waypoint_];
    float depth = wp.position.y;

    if (now < backOffUntil_) {
        vertical_ = -0.8f;
        horizontal_ = backOffTurn_;
        slider_ = std::clamp(0.35f * (depth - pos.y) - 0.6f * velocity.y, -1.0f, 1.0f);
        if (now + world().time().deltaTime() >= backOffUntil_) planLeg();
        return;
    }

    const Target target = pickTarget();
    if (target.object) {
        fight(target);
        progressCheck_ = now;
        progressMark_ = at;
        return;
    }
    if (engaged_) {
        if (!engaged_.get() || !engaged_->activeInHierarchy())
            engine::Log::info("autopilot: target down, back on the route");
        engaged_.reset();
        hold(engine::Key::LeftControl, false);
        planLeg();  // the fight moved the boat off its path
    }

    advanceWaypoint();
    depth = waypoints_[waypoint_].position.y;
    followPath(1.0f);
    // Something ahead the hull would touch: slow down and let the turn come round first.
    const float reach = 2.0f + 0.8f * glm::length(glm::vec2(velocity.x, velocity.z));
    const float clear = clearAhead(reach);
    if (clear < reach) vertical_ = std::min(vertical_, std::max(-0.3f, (clear - 1.5f) / reach));
    // Too deep or too high for the next corner: go gently until the depth is right.
    if (std::abs(depth - pos.y) > 4.0f) vertical_ *= 0.6f;
    slider_ = std::clamp(0.35f * (depth - pos.y) - 0.6f * velocity.y, -1.0f, 1.0f);

    if (const SubmarineHit* hull = sub_->getComponent<SubmarineHit>()) {
        if (hullSeen_ >= 0 && hull->health < hullSeen_) {
            char where[96];
            std::snprintf(where, sizeof where, " at (%.1f, %.1f, %.1f), heading for corner %zu of %zu", pos.x, pos.y,
                          pos.z, corner_ + 1, path_.size());
            engine::Log::debug("autopilot: hull " + std::to_string(hull->health) + "%" + where);
        }
        hullSeen_ = hull->health;
    }
    const float speed = glm::length(glm::vec2(velocity.x, velocity.z));
    if (std::abs(horizontal_) < 0.3f && vertical_ > 0.9f) cruiseSpeed_ = 0.98f * cruiseSpeed_ + 0.02f * speed;

    // Held against something for a while: back off, turned a little, and plan again.
    if (now - progressCheck_ > 2.5) {
        if (glm::length(at - progressMark_) < 1.5f) {
            random_ = random_ * 1664525u + 1013904223u;
            backOffTurn_ = (random_ >> 16) & 1 ? 0.6f : -0.6f;
            backOffUntil_ = now + 1.5;
            engine::Log::info("autopilot: held up, backing off");
        }
        progressCheck_ = now;
        progressMark_ = at;
    }
}

void Autopilot::feed(engine::Input& input) {
    for (const auto& [key, down] : pendingKeys_) input.keyEvent(key, down);
    pendingKeys_.clear();
    if (outcome_ != Outcome::Playing) {
        if (lastAxesFed_) return;
        lastAxesFed_ = true;
    }
    engine::VirtualInput& axes = input.virtualInput();
    axes.setAxis("Horizontal", horizontal_);
    axes.setAxis("Vertical", vertical_);
    axes.setAxis("VSlider", slider_);
}
