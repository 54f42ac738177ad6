// Enemy ships at work: a whole frame of twelve ships chasing a moving
// submarine over a baked sea with rocks, turning their guns, firing and
// drawing their health bars, with physics, navigation and the headless
// display all running; and the same frame with eight emplacements firing
// too, their missiles dropping, every round a real enemy projectile.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Display.h"
#include "game/core/SceneNames.h"
#include "game/enemies/EnemyBulletScript.h"
#include "game/enemies/EnemyScript.h"
#include "game/enemies/standingEnemyScript.h"

namespace {

// A ship's round as the bench fires it: pushed off the muzzle once, gone
// after 3 s, carrying the damage the ship writes into it.
class BenchBullet : public engine::Component {
public:
    static inline long fired = 0;
    float damageValue = 0.0f;
    static const engine::FieldTable& fieldTable() {
        static const engine::FieldTable table =
            engine::FieldTable::of<BenchBullet>("BenchBullet").field("damageValue", &BenchBullet::damageValue);
        return table;
    }
    const engine::FieldTable& fields() const override { return fieldTable(); }
    void start() override {
        ++fired;
        if (auto* body = getComponent<engine::RigidBody>()) body->setVelocity(transform().forward() * 60.0f);
        world().destroy(gameObject(), 3.0);
    }
};

// Sails the submarine round a circle of 60 m at 8 m/s.
class CirclingSubmarine : public engine::Component {
public:
    void update() override {
        const float a = static_cast<float>(world().time().time()) * 8.0f / 60.0f;
        transform().setPosition({60.0f * std::cos(a), 0.5f, 60.0f * std::sin(a)});
    }
};

// The sea, its rocks, the camera, the circling submarine and twelve ships
// firing `shipRound` under "EnemyGroup", baked; empty when the bake failed.
struct ShipsAtSea {
    engine::Engine engine;
    engine::PhysicsWorld physics;
    engine::NavigationWorld navigation;
    engine::Display display{engine, std::make_unique<engine::HeadlessRenderBackend>()};
    std::shared_ptr<engine::Mesh> hull = engine::MeshGenerator::box({4, 2, 10});
    std::shared_ptr<engine::Material> grey = std::make_shared<engine::Material>("Hull", engine::Color(0.5f, 0.5f, 0.55f, 1.0f));
    std::shared_ptr<engine::Mesh> round = engine::MeshGenerator::box({0.3f, 0.3f, 0.3f});
    engine::GameObject* sea = nullptr;
    engine::GameObject* group = nullptr;
    std::shared_ptr<engine::Texture> green = engine::Texture::solid("Green", engine::Color::green(), 60, 20);
    std::shared_ptr<engine::Texture> red = engine::Texture::solid("Red", engine::Color::red(), 60, 20);

    ShipsAtSea() {
        engine.addModule(physics);
        engine.addModule(navigation);
        engine.templates().add("BenchBullet", [this](engine::GameObject& b) {
            b.addComponent<engine::MeshFilter>(round);
            b.addComponent<engine::MeshRenderer>(grey);
            b.addComponent<engine::RigidBody>().setUseGravity(false);
            b.addComponent<engine::SphereCollider>(0.15f);
            b.addComponent<BenchBullet>();
        });
    }

    bool build(const std::string& shipRound) {
        engine::World& world = engine.world();
        // The sea, 200 × 200 m, with a rock every 40 m.
        sea = &world.createObject("Sea");
        sea->transform().setPosition({0, -0.5f, 0});
        sea->addComponent<engine::NavMeshSource>(engine::NavMeshSource::Kind::Walkable, glm::vec3(200, 1, 200));
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) {
                if (i == 2 && j == 2) continue;
                auto& rock = world.createObject("Rock");
                rock.transform().setPosition({-80.0f + 40.0f * i, 2.0f, -80.0f + 40.0f * j});
                rock.addComponent<engine::NavMeshSource>(engine::NavMeshSource::Kind::Obstacle, glm::vec3(8, 4, 8));
                rock.addComponent<engine::BoxCollider>(glm::vec3(8, 4, 8));
                rock.addComponent<engine::MeshFilter>(engine::MeshGenerator::box({8, 4, 8}));
                rock.addComponent<engine::MeshRenderer>(grey);
            }

        auto& cam = world.createObject("Camera");
        cam.setTag(engine::Camera::kMainCameraTag);
        cam.transform().setPosition({0, 120, -160});
        cam.transform().lookAt(glm::vec3(0.0f));
        cam.addComponent<engine::Camera>();

        auto& sub = world.createObject("Submarine");
        sub.setTag(SceneNames::Tag::Player);
        sub.addComponent<engine::RigidBody>().setKinematic(true);
        sub.addComponent<engine::BoxCollider>(glm::vec3(3, 3, 12));
        sub.addComponent<engine::MeshFilter>(hull);
        sub.addComponent<engine::MeshRenderer>(grey);
        sub.addComponent<CirclingSubmarine>();

        group = &world.createObject(SceneNames::Object::EnemyGroup);
        {
            auto scope = world.construct();
            for (int k = 0; k < 12; ++k) {
                auto& ship = world.createObject("Ship", &group->transform());
                ship.setTag(SceneNames::Tag::Enemy);
                const float a = static_cast<float>(k) * 6.2831853f / 12.0f;
                ship.transform().setPosition({90.0f * std::cos(a), 0.0f, 90.0f * std::sin(a)});
                auto& agent = ship.addComponent<engine::NavMeshAgent>();
                agent.setSpeed(6.0f);
                agent.setRadius(2.0f);
                agent.setStoppingDistance(15.0f);
                ship.addComponent<engine::BoxCollider>(glm::vec3(4, 2, 10));
                ship.addComponent<engine::MeshFilter>(hull);
                ship.addComponent<engine::MeshRenderer>(grey);
                auto& turret = world.createObject("Turret", &ship.transform());
                turret.transform().setLocalPosition({0, 2, 0});
                auto& muzzle = world.createObject("Muzzle", &turret.transform());
                muzzle.transform().setLocalPosition({0, 0, 3});
                auto& e = ship.addComponent<EnemyScript>();
                e.enemyBullet = shipRound;
                e.bulletRotationPoint = &turret;
                e.bulletGemerationPoint = &muzzle;
                e.detectDistance = 300;
                e.gunBarrelDetectionDistance = 70;
                e.reloadTime = 2;
                e.enemyShootingStrength = 5.0f;
                e.enemySheild = 2.0f;
                e.greenBar = green;
                e.redBar = red;
            }
        }
        return navigation.bake(world);
    }

    double meanShipDistance() {
        double near = 0.0;
        for (EnemyScript* e : engine.world().findObjectsOfType<EnemyScript>()) near += e->enemyDistance / 12.0;
        return near;
    }
};

void BM_TwelveShipsChasing(benchmark::State& state) {
    ShipsAtSea scene;
    if (!scene.build("BenchBullet")) {
        state.SkipWithError("the sea did not bake");
        return;
    }
    engine::Engine& engine = scene.engine;
    engine.runFrames(300);  // 5 s: every ship under way and in gun range, paths searched, rounds in flight
    const long firedBefore = BenchBullet::fired;
    for (auto _ : state) engine.tick();
    // What the frames held: shots a frame and how near the ships kept to the submarine.
    state.counters["shots_per_frame"] =
        static_cast<double>(BenchBullet::fired - firedBefore) / static_cast<double>(state.iterations());
    state.counters["mean_distance_m"] = scene.meanShipDistance();
    state.counters["objects"] = static_cast<double>(engine.world().objectCount());
}
BENCHMARK(BM_TwelveShipsChasing)->Unit(benchmark::kMicrosecond);

// Every round is a real enemy projectile that falls onto a seabed under the
// sea, and eight emplacements on a ring of 75 m, their muzzles to the centre,
// fire every 2 s while the submarine is in their range and drop a missile 9 s
// after each shot.
void BM_ShipsAndEmplacementsFiring(benchmark::State& state) {
    ShipsAtSea scene;
    engine::Engine& engine = scene.engine;
    engine::World& world = engine.world();
    long rounds = 0, drops = 0;
    std::vector<engine::Ref<engine::GameObject>> missiles;
    auto projectile = [&](engine::GameObject& b, float mass) {
        b.addComponent<engine::MeshFilter>(scene.round);
        b.addComponent<engine::MeshRenderer>(scene.grey);
        b.addComponent<engine::RigidBody>().setMass(mass);
        b.addComponent<engine::SphereCollider>(0.15f);
        b.addComponent<EnemyBulletScript>();
    };
    engine.templates().add("EnemyShell", [&](engine::GameObject& b) {
        ++rounds;
        projectile(b, 2.0f);
    });
    engine.templates().add("StandingEnemyBullet", [&](engine::GameObject& b) {
        ++rounds;
        projectile(b, 1.0f);
        b.getComponent<EnemyBulletScript>()->damageValue = 4.0f;
    });
    engine.templates().add("StandingEnemyMissile", [&](engine::GameObject& m) {
        ++drops;
        m.transform().setRotation(engine::Transform::lookRotation({0, -1, 0}, {0, 0, 1}));
        projectile(m, 4.0f);  // pushed off at 10 m/s: about a second in the air
        missiles.emplace_back(&m);
    });
    if (!scene.build("EnemyShell")) {
        state.SkipWithError("the sea did not bake");
        return;
    }
    auto& seabed = world.createObject("Seabed");
    seabed.transform().setPosition({0, -1.0f, 0});
    seabed.addComponent<engine::BoxCollider>(glm::vec3(400, 1, 400));
    auto post = engine::MeshGenerator::box({4, 4, 4});
    {
        auto scope = world.construct();
        for (int k = 0; k < 8; ++k) {
            auto& o = world.createObject("Emplacement", &scene.group->transform());
            o.setTag(SceneNames::Tag::StandingEnemy);
            const float a = (static_cast<float>(k) + 0.5f) * 6.2831853f / 8.0f;
            const glm::vec3 at(75.0f * std::cos(a), 0.0f, 75.0f * std::sin(a));
            o.transform().setPosition(at);
            o.addComponent<engine::BoxCollider>(glm::vec3(4, 4, 4));
            o.addComponent<engine::MeshFilter>(post);
            o.addComponent<engine::MeshRenderer>(scene.grey);
            auto& muzzle = world.createObject("Muzzle", &o.transform());
            muzzle.transform().setLocalPosition({0, 3, 0});
            muzzle.transform().setRotation(engine::Transform::lookRotation(-at));
            auto& e = o.addComponent<standingEnemyScript>();
            e.bulletGenerationPoint = &muzzle;
            e.enemyBullet = "StandingEnemyBullet";
            e.enemyMissile = "StandingEnemyMissile";
            e.reloadTime = 3;
            // Each sees the submarine over a different part of its circle, so
            // their shots (and drops, which would meet in the air) fall apart.
            e.detectDistance = 70 + 8 * k;
            e.enemyShootingStrength = 10.0f;
            e.enemySheild = 2;
            e.greenBar = scene.green;
            e.redBar = scene.red;
        }
    }
    engine.runFrames(60 * 15);  // 15 s: every emplacement's missiles falling, ships in gun range
    const long roundsBefore = rounds, dropsBefore = drops;
    for (auto _ : state) engine.tick();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["rounds_per_frame"] = static_cast<double>(rounds - roundsBefore) / frames;
    state.counters["missiles_per_frame"] = static_cast<double>(drops - dropsBefore) / frames;
    // How many were in the air in a frame, over 10 s more, outside the timing.
    double inAir = 0.0, roundsInAir = 0.0;
    for (int f = 0; f < 600; ++f) {
        engine.tick();
        std::erase_if(missiles, [](const engine::Ref<engine::GameObject>& m) { return !m; });
        inAir += static_cast<double>(missiles.size()) / 600.0;
        roundsInAir += static_cast<double>(world.findObjectsOfType<EnemyBulletScript>().size()) / 600.0;
    }
    state.counters["missiles_in_air"] = inAir;
    state.counters["rounds_in_air"] = roundsInAir;
    state.counters["mean_distance_m"] = scene.meanShipDistance();
    state.counters["objects"] = static_cast<double>(world.objectCount());
}
BENCHMARK(BM_ShipsAndEmplacementsFiring)->Unit(benchmark::kMicrosecond);

}  // namespace
