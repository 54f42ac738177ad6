#include "game/effects/FloatObjectScript.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"

namespace {

constexpr float kG = 9.81f;

struct Floating : ::testing::Test {
    engine::PhysicsWorld physics;
    engine::Engine engine;
    Floating() {
        engine.addModule(physics);
        physics.setGravity({0.0f, -kG, 0.0f});
        engine.time().setFixedStep(1.0 / 60.0);  // one physics step a frame
    }
    // A 1 m box with a body, its float script on the water at y = 10.
    FloatObjectScript& prop(glm::vec3 at, float mass = 1.0f) {
        auto& o = engine.world().createObject("Crate");
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>(glm::vec3(1.0f));
        o.addComponent<engine::RigidBody>().setMass(mass);
        auto& floats = o.addComponent<FloatObjectScript>();
        floats.waterLevel = 10.0f;
        return floats;
    }
};

struct DepthCase {
    const char* name;
    float height;        // metres above the water level
    float vy;            // the body's vertical speed
    float downForce;
    bool buoyant;
    float factor;        // expected
    float force;         // expected vertical force, newtons
};

// The gravity term is g as it is (−9.81 up the y axis) unless the prop is
// buoyant: at the water level, still, the force is g + (0, −4, 0).
TEST_F(Floating, TheForceFollowsDepthSpeedAndDownForce) {
    const DepthCase cases[] = {
        {"three above, beyond the band", 3.0f, 0.0f, 4.0f, false, -0.5f, 0.0f},
        {"at the top of the band", 2.0f, 0.0f, 4.0f, false, 0.0f, 0.0f},
        {"half way up the band", 1.0f, 0.0f, 4.0f, false, 0.5f, -0.5f * kG - 4.0f},
        {"at the water level", 0.0f, 0.0f, 4.0f, false, 1.0f, -kG - 4.0f},
        {"four below", -4.0f, 0.0f, 4.0f, false, 3.0f, -3.0f * kG - 4.0f},
        {"rising at 2 m/s", 0.0f, 2.0f, 4.0f, false, 1.0f, -(1.0f - 2.0f * 0.125f) * kG - 4.0f},
        {"sinking at 2 m/s", 0.0f, -2.0f, 4.0f, false, 1.0f, -(1.0f + 2.0f * 0.125f) * kG - 4.0f},
        {"no DownForce", 0.0f, 0.0f, 0.0f, false, 1.0f, -kG},
        {"buoyant, three above", 3.0f, 0.0f, 4.0f, true, -0.5f, 0.0f},
        {"buoyant, at the water level", 0.0f, 0.0f, 4.0f, true, 1.0f, kG - 4.0f},
        {"buoyant, four below", -4.0f, 0.0f, 4.0f, true, 3.0f, 3.0f * kG - 4.0f},
        {"buoyant, rising at 2 m/s", 0.0f, 2.0f, 4.0f, true, 1.0f, (1.0f - 2.0f * 0.125f) * kG - 4.0f},
    };
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.world().clear();
        FloatObjectScript& floats = prop({3.0f, 10.0f + c.height, -2.0f});
        floats.DownForce = c.downForce;
        floats.buoyant = c.buoyant;
        floats.setEnabled(false);  // only the step below pushes
        auto* body = floats.getComponent<engine::RigidBody>();
        body->setUseGravity(false);
        engine.tick();  // the body joins the physics world, and stays put
        body->setVelocity({0.0f, c.vy, 0.0f});
        floats.FloatForce = glm::vec3(0.0f);
        floats.fixedUpdate();
        EXPECT_NEAR(floats.ForceFactor, c.factor, 1e-5f);
        EXPECT_NEAR(floats.FloatForce.y, c.force, 1e-4f);
        EXPECT_EQ(floats.FloatForce.x, 0.0f);
        EXPECT_EQ(floats.FloatForce.z, 0.0f);
    }
}

TEST_F(Floating, TheForceReachesTheBodyAsAContinuousForceWithoutTurningIt) {
    FloatObjectScript& floats = prop({0.0f, 10.0f, 0.0f}, 2.0f);
    floats.DownForce = 0.0f;
    auto* body = floats.getComponent<engine::RigidBody>();
    body->setUseGravity(false);
    // One step: Δv = F / m × step, with F = g at the water level.
    engine.tick();
    EXPECT_NEAR(body->velocity().y, -kG / 2.0f / 60.0f, 1e-4f);
    EXPECT_LT(glm::length(body->angularVelocity()), 1e-6f);
}

TEST_F(Floating, APropThatIsNotBuoyantSinks) {
    FloatObjectScript& floats = prop({0.0f, 11.0f, 0.0f});
    auto& o = floats.gameObject();
    engine.runFor(2.0);
    EXPECT_LT(o.transform().position().y, 10.0f - 2.0f);
    EXPECT_LT(o.getComponent<engine::RigidBody>()->velocity().y, 0.0f) << "still going down";
}

// With gravity on a buoyant prop too, it settles where lift, weight and DownForce
// balance, 2 × (1 − (m g + 4) / g) above the water, and the speed term damps
// it there instead of leaving it bobbing.
TEST_F(Floating, APropDroppedOnTheWaterSettlesAtItsRestingHeight) {
    for (float mass : {0.3f, 0.59f, 1.0f}) {
        SCOPED_TRACE(mass);
        engine.world().clear();
        FloatObjectScript& floats = prop({0.0f, 13.0f, 0.0f}, mass);
        floats.buoyant = true;
        auto& o = floats.gameObject();
        float lowest = 1e9f;
        engine.runFor(20.0, [&] { lowest = std::min(lowest, o.transform().position().y); });
        const float rest = 10.0f + 2.0f * (1.0f - (mass * kG + 4.0f) / kG);
        EXPECT_NEAR(o.transform().position().y, rest, 0.02f);
        EXPECT_LT(std::abs(o.getComponent<engine::RigidBody>()->velocity().y), 0.02f);
        EXPECT_GT(lowest, 10.0f - 3.0f) << "it dips in and comes back up, it does not sink";
    }
}

TEST_F(Floating, WithoutARigidBodyNothingHappens) {
    auto& o = engine.world().createObject("Loose");
    o.transform().setPosition({0.0f, 10.0f, 0.0f});
    auto& floats = o.addComponent<FloatObjectScript>();
    floats.waterLevel = 10.0f;
    engine.runFor(1.0);
    EXPECT_EQ(floats.FloatForce, glm::vec3(0.0f));
    EXPECT_EQ(o.transform().position().y, 10.0f);
}

}  // namespace
