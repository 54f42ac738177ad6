// Enemy ships at work: a whole frame of twelve ships chasing a moving
// submarine over a baked sea with rocks, turning their guns, firing and
// drawing their health bars, with physics, navigation and the headless
// display all running.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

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
#include "game/enemies/EnemyScript.h"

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

void BM_TwelveShipsChasing(benchmark::State& state) {
    engine::Engine engine;
    engine::PhysicsWorld physics;
    engine::NavigationWorld navigation;
    engine.addModule(physics);
    engine.addModule(navigation);
    engine::Display display(engine, std::make_unique<engine::HeadlessRenderBackend>());
    engine::World& world = engine.world();

    auto hull = engine::MeshGenerator::box({4, 2, 10});
    auto grey = std::make_shared<engine::Material>("Hull", engine::Color(0.5f, 0.5f, 0.55f, 1.0f));
    auto round = engine::MeshGenerator::box({0.3f, 0.3f, 0.3f});
    engine.templates().add("BenchBullet", [&](engine::GameObject& b) {
        b.addComponent<engine::MeshFilter>(round);
        b.addComponent<engine::MeshRenderer>(grey);
        b.addComponent<engine::RigidBody>().setUseGravity(false);
        b.addComponent<engine::SphereCollider>(0.15f);
        b.addComponent<BenchBullet>();
    });

    // The sea, 200 × 200 m, with a rock every 40 m.
    auto& sea = world.createObject("Sea");
    sea.transform().setPosition({0, -0.5f, 0});
    sea.addComponent<engine::NavMeshSource>(engine::NavMeshSource::Kind::Walkable, glm::vec3(200, 1, 200));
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

    auto& group = world.createObject(SceneNames::Object::EnemyGroup);
    auto green = engine::Texture::solid("Green", engine::Color::green(), 60, 20);
    auto red = engine::Texture::solid("Red", engine::Color::red(), 60, 20);
    {
        auto scope = world.construct();
        for (int k = 0; k < 12; ++k) {
            auto& ship = world.createObject("Ship", &group.transform());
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
            e.enemyBullet = "BenchBullet";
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
    if (!navigation.bake(world)) {
        state.SkipWithError("the sea did not bake");
        return;
    }
    engine.runFrames(300);  // 5 s: every ship under way and in gun range, paths searched, rounds in flight
    const long firedBefore = BenchBullet::fired;
    for (auto _ : state) engine.tick();
    // What the frames held: shots a frame and how near the ships kept to the submarine.
    state.counters["shots_per_frame"] =
        static_cast<double>(BenchBullet::fired - firedBefore) / static_cast<double>(state.iterations());
    double near = 0.0;
    for (EnemyScript* e : world.findObjectsOfType<EnemyScript>()) near += e->enemyDistance / 12.0;
    state.counters["mean_distance_m"] = near;
    state.counters["objects"] = static_cast<double>(world.objectCount());
}
BENCHMARK(BM_TwelveShipsChasing)->Unit(benchmark::kMicrosecond);

}  // namespace
