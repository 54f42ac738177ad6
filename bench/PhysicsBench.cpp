// One physics step of a wall of 200 falling boxes, through the engine's own
// components and, as a twin, on bare Bullet (stepping the world and reading
// every body's pose, as any game must), to measure what the engine adds.
//
// The scene (kept exactly so, as it also serves to compare engines): boxes of
// 1 × 1 × 1 m and 1 kg in rows of 20, 1.5 m apart along x from x = −15, the
// rows 1.2 m apart from a height of 1 m, all at z = 0, falling onto a static
// ground box of 200 × 2 × 200 m centred at y = −1. Each benchmark iteration
// is one step of 0.02 s; the scene is rebuilt (outside the timing) every 600
// steps, so the figure is the mean over the first 600 steps.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Clock.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"

namespace {

constexpr int kStepsPerRun = 600;
constexpr float kStep = 0.02f;

glm::vec3 boxPosition(int i) {
    return {-15.0f + 1.5f * static_cast<float>(i % 20), 1.0f + 1.2f * static_cast<float>(i / 20), 0.0f};
}

struct EngineBoxes {
    engine::Engine engine{std::make_unique<engine::FixedClock>(kStep)};
    engine::PhysicsWorld physics;

    explicit EngineBoxes(int count) {
        engine.addModule(physics);
        auto scope = engine.world().construct();
        auto& ground = engine.world().createObject("ground");
        ground.transform().setPosition({0, -1, 0});
        ground.addComponent<engine::BoxCollider>(glm::vec3(200, 2, 200));
        for (int i = 0; i < count; ++i) {
            auto& box = engine.world().createObject("box");
            box.transform().setPosition(boxPosition(i));
            box.addComponent<engine::RigidBody>().setMass(1.0f);
            box.addComponent<engine::BoxCollider>(glm::vec3(1.0f));
        }
    }
    void prepare() { physics.buildPending(); }
    void step() { engine.tick(); }  // a frame of 0.02 s: exactly one fixed step
};

struct RawBoxes {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape groundShape{btVector3(100, 1, 100)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit RawBoxes(int count) {
        world.setGravity(btVector3(0, -9.81f, 0));
        auto ground = std::make_unique<btRigidBody>(0.0f, nullptr, &groundShape);
        ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -1, 0)));
        world.addRigidBody(ground.get());
        bodies.push_back(std::move(ground));
        btVector3 inertia;
        boxShape.calculateLocalInertia(1.0f, inertia);
        // The engine's default angular drag of 0.05 per second, as Bullet damping.
        const float angularDamping = 1.0f - std::pow(1.0f - 0.05f * kStep, 1.0f / kStep);
        for (int i = 0; i < count; ++i) {
            auto body = std::make_unique<btRigidBody>(1.0f, nullptr, &boxShape, inertia);
            const glm::vec3 p = boxPosition(i);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            body->setDamping(0.0f, angularDamping);
            world.addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
    }
    ~RawBoxes() {
        for (auto& body : bodies) world.removeRigidBody(body.get());
    }
    void prepare() {}
    // A game on bare Bullet steps the world and reads the poses it shows.
    void step() {
        world.stepSimulation(kStep, 0, kStep);
        poses.resize(bodies.size());
        for (size_t i = 0; i < bodies.size(); ++i) {
            const btTransform& t = bodies[i]->getWorldTransform();
            poses[i] = {t.getOrigin(), t.getRotation()};
        }
        benchmark::DoNotOptimize(poses.data());
    }
    std::vector<std::pair<btVector3, btQuaternion>> poses;
};

template <class Scene>
void runBoxes(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto scene = std::make_unique<Scene>(count);
    scene->prepare();
    int steps = 0;
    for (auto _ : state) {
        if (steps == kStepsPerRun) {
            state.PauseTiming();
            scene.reset();
            scene = std::make_unique<Scene>(count);
            scene->prepare();
            steps = 0;
            state.ResumeTiming();
        }
        scene->step();
        ++steps;
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_PhysicsBoxes(benchmark::State& state) { runBoxes<EngineBoxes>(state); }
void BM_PhysicsBoxesRawBullet(benchmark::State& state) { runBoxes<RawBoxes>(state); }

// Whole runs of 600 steps, so that every figure averages the same motion.
BENCHMARK(BM_PhysicsBoxes)->Arg(200)->Iterations(kStepsPerRun * 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsBoxesRawBullet)->Arg(200)->Iterations(kStepsPerRun * 5)->Unit(benchmark::kMicrosecond);

}  // namespace
