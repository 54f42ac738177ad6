// The combat reference scene: the whole simulated frame of a combat level on
// the engine's physics, navigation and component loop, kept exactly as below
// so that it also serves to compare engines.
//
// Metres, seconds, y up; a yaw turns local +Z to (sin yaw, 0, cos yaw). A
// 200 × 200 m seabed inside four 10 m walls, 40 obstacle boxes placed by a
// seeded LCG, a navigation mesh baked from the static colliders, a submarine
// going round a circle of 60 m at 8 m/s, 12 ships chasing it over the mesh
// (re-pathing every 0.5 s, staggered) with a collide-and-slide move and
// firing a bullet every 1.5 s, 30 mine triggers and 100 debris boxes that
// fall at the start and settle. Each frame: the game step (bullet removal,
// submarine, ships) as components, then exactly one physics step of 1/60 s.
//
// BM_CombatReferenceScene times frames 120 to 1320 one by one (µs per frame;
// the median is a counter beside the mean) and reports the counts the scene
// must show; BM_CombatReferenceSceneBake times the navigation bake alone. The
// set-up checks every generated obstacle, mine, debris box and ship spawn
// against CombatLayout.txt, so the scene cannot drift unnoticed.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"

#ifndef KELVADRA_BENCH_DIR
#define KELVADRA_BENCH_DIR "bench"
#endif

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kStepSeconds = 1.0 / 60.0;
constexpr float kStep = static_cast<float>(kStepSeconds);
constexpr int kFirstTimedFrame = 120;
constexpr int kEndTimedFrame = 1320;

// Collision groups as bits of the scene's own numbering, and the engine
// layers that carry them (layers 8 to 13).
enum Group : uint32_t { kWorld = 1, kShip = 2, kSub = 4, kBullet = 8, kDebris = 16, kMine = 32 };
constexpr int kFirstLayer = 8;
constexpr int layerOf(uint32_t group) { return kFirstLayer + std::countr_zero(group); }
// What each group's objects collide with; two objects collide when either's
// mask has the other's group. The static world's own mask is empty: everything
// that meets it has the world in its mask.
constexpr uint32_t maskOf(uint32_t group) {
    switch (group) {
        case kShip: return kWorld | kShip | kSub | kDebris;
        case kSub: return kWorld | kShip | kDebris;
        case kBullet: return kWorld | kSub | kDebris;
        case kDebris: return kWorld | kShip | kSub | kBullet | kDebris;
        case kMine: return kShip | kSub | kBullet | kDebris;
        default: return 0;
    }
}

// s = (1664525 s + 1013904223) mod 2^32 from 12345; r = s / 2^32 after each update.
struct Lcg {
    uint32_t s = 12345;
    double next() {
        s = 1664525u * s + 1013904223u;
        return static_cast<double>(s) / 4294967296.0;
    }
};

struct ObstacleBox { double x, z, hx, hy, hz; };
struct Spot { double x, y, z, yaw; };

struct Layout {
    std::vector<ObstacleBox> obstacles;
    std::vector<Spot> mines;   // y = 1, yaw unused
    std::vector<Spot> debris;
    std::vector<Spot> ships;
};

Layout generateLayout() {
    Layout out;
    Lcg rng;
    while (out.obstacles.size() < 40) {
        ObstacleBox b;
        b.x = -82 + 164 * rng.next();
        b.z = -82 + 164 * rng.next();
        b.hx = 1 + 3 * rng.next();
        b.hy = 1.5 + 2.5 * rng.next();
        b.hz = 1 + 3 * rng.next();
        const double rho = std::sqrt(b.x * b.x + b.z * b.z);
        if (!(rho <= 50 || (rho >= 70 && rho <= 82))) continue;
        const bool clear = std::all_of(out.obstacles.begin(), out.obstacles.end(), [&](const ObstacleBox& o) {
            return std::abs(b.x - o.x) >= b.hx + o.hx + 5 || std::abs(b.z - o.z) >= b.hz + o.hz + 5;
        });
        if (clear) out.obstacles.push_back(b);
    }
    for (int i = 0; i < 30; ++i) {
        const double x = -90 + 180 * rng.next();
        const double z = -90 + 180 * rng.next();
        out.mines.push_back({x, 1, z, 0});
    }
    for (int i = 0; i < 100; ++i) {
        const int col = i % 10, row = i / 10;
        const double x = -72 + 16 * col + 8 * (rng.next() - 0.5);
        const double z = -72 + 16 * row + 8 * (rng.next() - 0.5);
        const double y = 10 + 4 * rng.next();
        const double yaw = 2 * kPi * rng.next();
        out.debris.push_back({x, y, z, yaw});
    }
    for (int i = 0; i < 12; ++i) {
        const double a = i * 30.0 * kPi / 180.0;
        const double x = 92 * std::cos(a), z = 92 * std::sin(a);
        out.ships.push_back({x, 1.1, z, std::atan2(-x, -z)});
    }
    return out;
}

// Fails the set-up unless the generated layout is the listed one, to 4 decimals.
void checkLayout(const Layout& layout) {
    const std::string path = std::string(KELVADRA_BENCH_DIR) + "/CombatLayout.txt";
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    Layout listed;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "obst") {
            ObstacleBox b;
            words >> b.x >> b.z >> b.hx >> b.hy >> b.hz;
            listed.obstacles.push_back(b);
        } else if (kind == "mine") {
            Spot m{0, 1, 0, 0};
            words >> m.x >> m.z;
            listed.mines.push_back(m);
        } else if (kind == "debris" || kind == "ship") {
            Spot s;
            words >> s.x >> s.y >> s.z >> s.yaw;
            (kind == "debris" ? listed.debris : listed.ships).push_back(s);
        }
    }
    auto near = [](double a, double b) { return std::abs(a - b) <= 1e-4 + 1e-6; };
    auto fail = [&](const std::string& what, size_t i) {
        throw std::runtime_error("the combat scene drifted from " + path + ": " + what + " " + std::to_string(i));
    };
    auto checkSpots = [&](const std::vector<Spot>& a, const std::vector<Spot>& b, const char* what, bool withYaw) {
        if (a.size() != b.size()) fail(std::string(what) + " count", a.size());
        for (size_t i = 0; i < a.size(); ++i) {
            // Yaws are listed in [-pi, pi] or [0, 2pi]: compare their directions.
            const bool yawOk = !withYaw || (near(std::sin(a[i].yaw), std::sin(b[i].yaw)) &&
                                            near(std::cos(a[i].yaw), std::cos(b[i].yaw)));
            if (!near(a[i].x, b[i].x) || !near(a[i].y, b[i].y) || !near(a[i].z, b[i].z) || !yawOk) fail(what, i);
        }
    };
    if (layout.obstacles.size() != listed.obstacles.size()) fail("obstacle count", listed.obstacles.size());
    for (size_t i = 0; i < layout.obstacles.size(); ++i) {
        const ObstacleBox &a = layout.obstacles[i], &b = listed.obstacles[i];
        if (!near(a.x, b.x) || !near(a.z, b.z) || !near(a.hx, b.hx) || !near(a.hy, b.hy) || !near(a.hz, b.hz))
            fail("obstacle", i);
    }
    checkSpots(layout.mines, listed.mines, "mine", false);
    checkSpots(layout.debris, listed.debris, "debris box", true);
    checkSpots(layout.ships, listed.ships, "ship spawn", true);
}

glm::quat yawRotation(double yaw) { return glm::angleAxis(static_cast<float>(yaw), glm::vec3(0, 1, 0)); }

// What the scene's components share: the frame number and the counts.
struct CombatState {
    long frame = -1;  // the physics frame being simulated, from 0
    engine::Transform* sub = nullptr;
    long fired = 0;
    long pathQueries = 0;
    long bulletsAlive = 0;
    long mineEntries = 0;
    double shipMetres = 0;  // horizontal distance the ships made in the timed window
};

// Runs first each frame: advances the frame number.
class FrameCounter : public engine::Component {
public:
    explicit FrameCounter(CombatState& s) : state_(s) {}
    void fixedUpdate() override { ++state_.frame; }

private:
    CombatState& state_;
};

class Submarine : public engine::Component {
public:
    explicit Submarine(CombatState& s) : state_(s) {}
    void fixedUpdate() override {
        const double f = static_cast<double>(state_.frame);
        const double a = (8.0 / 60.0) * f / 60.0;
        transform().setPosition({static_cast<float>(60 * std::cos(a)), 1.1f, static_cast<float>(60 * std::sin(a))});
        transform().setRotation(yawRotation(std::atan2(-std::sin(a), std::cos(a))));
    }

private:
    CombatState& state_;
};

class Bullet : public engine::Component {
public:
    Bullet(CombatState& s, long born) : state_(s), born_(born) {}
    // Gone before the frame in which it would be 180 frames old.
    void fixedUpdate() override {
        if (state_.frame - born_ >= 179) remove();
    }
    // Gone before the next frame (destruction waits for the frame's end).
    void onCollisionEnter(const engine::Collision&) override { remove(); }
    void onDestroy() override { --state_.bulletsAlive; }

private:
    void remove() {
        if (removed_) return;
        removed_ = true;
        world().destroy(gameObject());
    }
    CombatState& state_;
    long born_;
    bool removed_ = false;
};

class Mine : public engine::Component {
public:
    explicit Mine(CombatState& s) : state_(s) {}
    void onTriggerEnter(engine::Collider&) override { ++state_.mineEntries; }

private:
    CombatState& state_;
};

constexpr glm::vec3 kHullHalf{1.0f, 1.0f, 2.5f};

class Ship : public engine::Component {
public:
    Ship(CombatState& s, int index) : state_(s), index_(index) {}

    void fixedUpdate() override {
        auto& engine = engine::Engine::current();
        const long f = state_.frame;
        glm::vec3 pos = transform().position();
        const glm::vec3 subPos = state_.sub->position();
        if (f % 30 == (5 * index_) / 2) {
            path_ = engine.require<engine::NavigationWorld>().calculatePath(pos, subPos);
            waypoint_ = 1;
            if (f >= kFirstTimedFrame && f < kEndTimedFrame) ++state_.pathQueries;
        }
        auto horizontal = [](const glm::vec3& v) { return glm::vec3(v.x, 0.0f, v.z); };
        while (waypoint_ < path_.size() && glm::length(horizontal(path_[waypoint_] - pos)) < 1.0f) ++waypoint_;
        glm::vec3 velocity(0.0f);
        if (waypoint_ < path_.size()) velocity = glm::normalize(horizontal(path_[waypoint_] - pos)) * 6.0f;
        const glm::quat rotation = yawRotation(std::atan2(velocity.x, velocity.z));
        const glm::vec3 before = pos;
        pos = slide(engine.require<engine::PhysicsWorld>(), pos, rotation, velocity * kStep);
        if (f >= kFirstTimedFrame && f < kEndTimedFrame) state_.shipMetres += glm::length(horizontal(pos - before));
        transform().setPosition(pos);
        transform().setRotation(rotation);
        if (f % 90 == (15 * index_) / 2) fire(pos, subPos);
    }

private:
    // Up to 4 sweeps against the world, ships and the submarine; debris is
    // not in the way, the body pushes it in the physics step. Level: y stays.
    glm::vec3 slide(engine::PhysicsWorld& physics, glm::vec3 pos, const glm::quat& rotation, glm::vec3 motion) {
        constexpr float kSkin = 0.01f;
        constexpr uint32_t kBlocking = (1u << layerOf(kWorld)) | (1u << layerOf(kShip)) | (1u << layerOf(kSub));
        auto* body = getComponent<engine::RigidBody>();
        for (int i = 0; i < 4; ++i) {
            const float length = glm::length(motion);
            if (length < 1e-5f) break;
            const glm::vec3 dir = motion / length;
            auto hit = physics.boxCast(pos, kHullHalf, rotation, dir, length + kSkin, kBlocking,
                                       engine::QueryTriggers::Ignore, body);
            if (!hit) {
                pos += motion;
                break;
            }
            const float travel = std::max(0.0f, hit->distance - kSkin);
            pos += dir * travel;
            glm::vec3 rest = motion - dir * travel;
            rest -= hit->normal * glm::dot(rest, hit->normal);
            rest.y = 0.0f;
            motion = rest;
        }
        pos.y = 1.1f;
        return pos;
    }

    void fire(const glm::vec3& pos, const glm::vec3& subPos) {
        glm::vec3 d(subPos.x - pos.x, 0.0f, subPos.z - pos.z);
        if (glm::length(d) < 1e-6f) return;
        d = glm::normalize(d);
        auto& world = engine::Engine::current().world();
        engine::GameObject& o = world.createObject("bullet");
        o.setLayer(layerOf(kBullet));
        o.transform().setPosition(pos + 3.5f * d + glm::vec3(0, 0.5f, 0));
        auto& rb = o.addComponent<engine::RigidBody>();
        rb.setMass(0.2f);
        rb.setUseGravity(false);
        rb.setDrag(0.0f);
        o.addComponent<engine::SphereCollider>(0.25f);
        o.addComponent<Bullet>(state_, state_.frame);
        rb.setVelocity(30.0f * d);
        ++state_.bulletsAlive;
        if (state_.frame >= kFirstTimedFrame && state_.frame < kEndTimedFrame) ++state_.fired;
    }

    CombatState& state_;
    int index_;
    std::vector<glm::vec3> path_;
    size_t waypoint_ = 0;
};

engine::NavMeshSettings navSettings() {
    engine::NavMeshSettings s;
    s.cellSize = 0.3f;
    s.cellHeight = 0.2f;
    s.agentHeight = 2.0f;
    s.agentRadius = 2.0f;
    s.maxClimb = 0.9f;
    s.maxSlope = 45.0f;
    s.maxCellsAcross = 4096;           // keep 0.3 m cells over the whole level
    s.watershedCells = 1 << 30;        // always watershed regions
    s.filterLowObstacles = false;
    s.filterLedges = false;
    s.filterLowHeight = false;
    return s;
}

struct CombatScene {
    engine::Engine engine{std::make_unique<engine::FixedClock>(kStepSeconds)};
    engine::PhysicsWorld physics;
    engine::NavigationWorld navigation{navSettings()};
    CombatState state;
    std::vector<engine::RigidBody*> debris;
    std::vector<Ship*> ships;

    CombatScene() {
        engine.time().setFixedStep(kStepSeconds);
        engine.addModule(physics);
        engine.addModule(navigation);
        physics.setGravity({0, -9.8f, 0});
        const uint32_t groups[] = {kWorld, kShip, kSub, kBullet, kDebris, kMine};
        for (uint32_t a : groups)
            for (uint32_t b : groups)
                physics.ignoreLayerCollision(layerOf(a), layerOf(b), !((a & maskOf(b)) || (b & maskOf(a))));

        const Layout layout = generateLayout();
        checkLayout(layout);
        auto& world = engine.world();
        auto scope = world.construct();
        world.createObject("frame").addComponent<FrameCounter>(state);

        auto wall = [&](const glm::vec3& centre, const glm::vec3& half) {
            engine::GameObject& o = world.createObject("static");
            o.setLayer(layerOf(kWorld));
            o.transform().setPosition(centre);
            o.addComponent<engine::BoxCollider>(2.0f * half);
            // The mesh is baked from the static colliders: every face whose
            // slope allows is walkable, obstacle tops too.
            o.addComponent<engine::NavMeshSource>(engine::NavMeshSource::Kind::Walkable, 2.0f * half);
        };
        wall({0, -1, 0}, {100, 1, 100});
        wall({99, 5, 0}, {1, 5, 100});
        wall({-99, 5, 0}, {1, 5, 100});
        wall({0, 5, 99}, {100, 5, 1});
        wall({0, 5, -99}, {100, 5, 1});
        for (const ObstacleBox& b : layout.obstacles)
            wall({static_cast<float>(b.x), static_cast<float>(b.hy), static_cast<float>(b.z)},
                 {static_cast<float>(b.hx), static_cast<float>(b.hy), static_cast<float>(b.hz)});

        engine::GameObject& sub = world.createObject("submarine");
        sub.setLayer(layerOf(kSub));
        sub.transform().setPosition({60, 1.1f, 0});
        sub.addComponent<engine::RigidBody>().setKinematic(true);
        sub.addComponent<engine::BoxCollider>(2.0f * kHullHalf);
        sub.addComponent<Submarine>(state);
        state.sub = &sub.transform();

        for (int i = 0; i < 12; ++i) {
            const Spot& s = layout.ships[static_cast<size_t>(i)];
            engine::GameObject& o = world.createObject("ship");
            o.setLayer(layerOf(kShip));
            o.transform().setPosition({static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(s.z)});
            o.transform().setRotation(yawRotation(s.yaw));
            o.addComponent<engine::RigidBody>().setKinematic(true);
            o.addComponent<engine::BoxCollider>(2.0f * kHullHalf);
            ships.push_back(&o.addComponent<Ship>(state, i));
        }
        for (const Spot& m : layout.mines) {
            engine::GameObject& o = world.createObject("mine");
            o.setLayer(layerOf(kMine));
            o.transform().setPosition({static_cast<float>(m.x), 1.0f, static_cast<float>(m.z)});
            o.addComponent<engine::SphereCollider>(2.5f).setTrigger(true);
            o.addComponent<Mine>(state);
        }
        for (const Spot& d : layout.debris) {
            engine::GameObject& o = world.createObject("debris");
            o.setLayer(layerOf(kDebris));
            o.transform().setPosition({static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.z)});
            o.transform().setRotation(yawRotation(d.yaw));
            auto& rb = o.addComponent<engine::RigidBody>();
            rb.setMass(1.0f);
            rb.setDrag(0.1f);
            rb.setAngularDrag(0.1f);
            o.addComponent<engine::BoxCollider>(glm::vec3(1.0f));
            debris.push_back(&rb);
        }
    }

    bool bake() { return navigation.bake(engine.world()); }
    void prepare() {
        if (!bake()) throw std::runtime_error("the combat scene's navigation mesh did not bake");
        physics.buildPending();
    }
    long debrisAsleep() const {
        return std::count_if(debris.begin(), debris.end(), [](const engine::RigidBody* b) { return b->isSleeping(); });
    }
};

void BM_CombatReferenceScene(benchmark::State& state) {
    std::vector<double> frameMicros;
    double bullets = 0, fired = 0, paths = 0, asleep = 0, mines = 0, speed = 0;
    for (auto _ : state) {
        auto scene = std::make_unique<CombatScene>();
        scene->prepare();
        for (int f = 0; f < kFirstTimedFrame; ++f) scene->engine.tick();
        long bulletFrames = 0;
        double total = 0;
        for (int f = kFirstTimedFrame; f < kEndTimedFrame; ++f) {
            const auto start = std::chrono::steady_clock::now();
            scene->engine.tick();
            const double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            frameMicros.push_back(us);
            total += us;
            bulletFrames += scene->state.bulletsAlive;
        }
        // Exactly one fixed step, so one game step and one physics step, a frame.
        if (scene->state.frame != kEndTimedFrame - 1) {
            state.SkipWithError("the frames did not run one fixed step each");
            break;
        }
        state.SetIterationTime(total * 1e-6 / (kEndTimedFrame - kFirstTimedFrame));
        bullets += static_cast<double>(bulletFrames) / (kEndTimedFrame - kFirstTimedFrame);
        fired += static_cast<double>(scene->state.fired);
        paths += static_cast<double>(scene->state.pathQueries);
        asleep += static_cast<double>(scene->debrisAsleep());
        mines += static_cast<double>(scene->state.mineEntries);
        speed += scene->state.shipMetres / 12.0 / ((kEndTimedFrame - kFirstTimedFrame) * kStepSeconds);
        state.counters["ships"] = static_cast<double>(scene->ships.size());
    }
    const double runs = static_cast<double>(state.iterations());
    std::sort(frameMicros.begin(), frameMicros.end());
    state.counters["median_us"] = frameMicros[frameMicros.size() / 2];
    state.counters["p95_us"] = frameMicros[frameMicros.size() * 95 / 100];
    state.counters["bullets_alive"] = bullets / runs;
    state.counters["fired"] = fired / runs;
    state.counters["path_queries"] = paths / runs;
    state.counters["debris_asleep"] = asleep / runs;
    state.counters["mine_entries"] = mines / runs;
    state.counters["ship_speed"] = speed / runs;  // m/s, at most 6
}
BENCHMARK(BM_CombatReferenceScene)->Iterations(5)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CombatReferenceSceneBake(benchmark::State& state) {
    CombatScene scene;
    for (auto _ : state) {
        if (!scene.bake()) state.SkipWithError("no navigation mesh");
    }
    state.counters["polygons"] = static_cast<double>(scene.navigation.polygonCount());
}
BENCHMARK(BM_CombatReferenceSceneBake)->Unit(benchmark::kMillisecond);

}  // namespace
