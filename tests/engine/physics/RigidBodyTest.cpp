#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/RigidBody.h"
#include "tests/engine/physics/PhysicsScene.h"

using engine::ForceMode;
using engine::RigidBody;
using engine::RigidBodyConstraints;
using testing_support::PhysicsScene;

namespace {

constexpr float kStep = static_cast<float>(engine::Time::kFixedStep);

TEST(RigidBody, FallsUnderGravityStepByStep) {
    PhysicsScene scene;
    auto& ball = scene.box("ball", {0, 10, 0}, glm::vec3(1), 1.0f);
    scene.steps(50);
    // Each step adds g × step to the velocity, then moves by the new velocity.
    const float n = 50;
    EXPECT_NEAR(ball.getComponent<RigidBody>()->velocity().y, -9.81f * kStep * n, 1e-3f);
    EXPECT_NEAR(ball.transform().position().y, 10.0f - 9.81f * kStep * kStep * n * (n + 1) / 2, 1e-3f);
    EXPECT_NEAR(ball.transform().position().x, 0.0f, 1e-6f);
}

TEST(RigidBody, StandsStillWhileGameTimeDoes) {
    PhysicsScene scene;
    auto& ball = scene.box("ball", {0, 10, 0}, glm::vec3(1), 1.0f);
    scene.engine.time().setTimeScale(0.0f);
    scene.steps(20);
    EXPECT_EQ(ball.transform().position().y, 10.0f);
    // At half speed, 20 frames of 0.02 s make 10 steps.
    scene.engine.time().setTimeScale(0.5f);
    scene.steps(20);
    EXPECT_NEAR(ball.transform().position().y, 10.0f - 9.81f * kStep * kStep * 55.0f, 1e-3f);
}

TEST(RigidBody, WorldAndEngineMayEndInEitherOrder) {
    {
        engine::PhysicsWorld physics;
        engine::Engine engine;
        engine.addModule(physics);
        engine.world().createObject("crate").addComponent<RigidBody>();
        engine.world().find("crate")->addComponent<engine::BoxCollider>();
        engine.runFrames(5);
    }
    {
        engine::Engine engine;
        auto physics = std::make_unique<engine::PhysicsWorld>();
        engine.addModule(*physics);
        auto& crate = engine.world().createObject("crate");
        auto& rb = crate.addComponent<RigidBody>();
        crate.addComponent<engine::BoxCollider>();
        engine.runFrames(5);
        physics.reset();  // the bodies stay, inert, and the engine runs on
        engine.runFrames(5);
        EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));
        EXPECT_EQ(engine.module<engine::PhysicsWorld>(), nullptr);
    }
}

TEST(RigidBody, WithoutGravityItKeepsItsVelocity) {
    PhysicsScene scene;
    auto& rb = PhysicsScene::floating(scene.box("drifter", {0, 0, 0}, glm::vec3(1), 1.0f));
    rb.setVelocity({2, 0, -1});
    scene.steps(10);
    EXPECT_NEAR(rb.transform().position().x, 0.4f, 1e-4f);
    EXPECT_NEAR(rb.transform().position().z, -0.2f, 1e-4f);
}

TEST(RigidBody, StepsAndDragFollowTheEnginesFixedStep) {
    PhysicsScene scene;
    scene.engine.setClock(std::make_unique<engine::FixedClock>(1.0 / 60.0));
    scene.engine.time().setFixedStep(1.0 / 60.0);
    auto& drifter = PhysicsScene::floating(scene.box("drifter", {0, 0, 0}, glm::vec3(1), 1.0f));
    auto& slowed = PhysicsScene::floating(scene.box("slowed", {0, 5, 0}, glm::vec3(1), 1.0f));
    slowed.setDrag(5.0f);
    drifter.setVelocity({2, 0, 0});
    slowed.setVelocity({2, 0, 0});
    scene.steps(30);  // half a second, one step a frame
    EXPECT_NEAR(drifter.transform().position().x, 1.0f, 1e-4f);
    // Each 1/60 s step keeps 1 - 5/60 of the speed.
    EXPECT_NEAR(slowed.velocity().x, 2.0f * std::pow(1.0f - 5.0f / 60.0f, 30.0f), 1e-4f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    bool torque;
    float expected;  // change of (angular) velocity along x after one step
};

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

// A cube of 2 kg and 1 m: inertia 2 × (1 + 1) / 12 = 1/3 about each axis.
TEST_P(ForceModes, ChangeTheVelocityByTheirFormula) {
    PhysicsScene scene;
    auto& rb = PhysicsScene::floating(scene.box("cube", {0, 0, 0}, glm::vec3(1), 2.0f));
    rb.setMaxAngularVelocity(100.0f);
    const ForceCase& c = GetParam();
    if (c.torque)
        rb.addTorque({10, 0, 0}, c.mode);
    else
        rb.addForce({10, 0, 0}, c.mode);
    scene.steps(1);
    const glm::vec3 v = c.torque ? rb.angularVelocity() : rb.velocity();
    EXPECT_NEAR(v.x, c.expected, 1e-4f);
    EXPECT_NEAR(v.y, 0.0f, 1e-6f);
    // Nothing carries over into the next step.
    scene.steps(1);
    EXPECT_NEAR((c.torque ? rb.angularVelocity() : rb.velocity()).x, c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    RigidBody, ForceModes,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, false, 10.0f / 2.0f * kStep},
                      ForceCase{"Acceleration", ForceMode::Acceleration, false, 10.0f * kStep},
                      ForceCase{"Impulse", ForceMode::Impulse, false, 10.0f / 2.0f},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, false, 10.0f},
                      ForceCase{"TorqueForce", ForceMode::Force, true, 10.0f * 3.0f * kStep},
                      ForceCase{"TorqueAcceleration", ForceMode::Acceleration, true, 10.0f * kStep},
                      ForceCase{"TorqueImpulse", ForceMode::Impulse, true, 10.0f * 3.0f},
                      ForceCase{"TorqueVelocityChange", ForceMode::VelocityChange, true, 10.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RigidBody, ForceAtAPositionAlsoTurnsTheBody) {
    PhysicsScene scene;
    auto& rb = PhysicsScene::floating(scene.box("cube", {0, 0, 0}, glm::vec3(1), 2.0f));
    // 10 N along +z applied 1 m to the right of the centre: a torque of
    // r × F = (1, 0, 0) × (0, 0, 10) = (0, −10, 0).
    rb.addForceAtPosition({0, 0, 10}, {1, 0, 0});
    scene.steps(1);
    EXPECT_NEAR(rb.velocity().z, 10.0f / 2.0f * kStep, 1e-4f);
    EXPECT_NEAR(rb.angularVelocity().y, -10.0f * 3.0f * kStep, 1e-4f);
    // At the centre of mass it only pushes.
    rb.setAngularVelocity({0, 0, 0});
    rb.addForceAtPosition({0, 0, 10}, rb.position(), ForceMode::Impulse);
    EXPECT_NEAR(glm::length(rb.angularVelocity()), 0.0f, 1e-6f);
}

TEST(RigidBody, DragTakesItsShareOfTheVelocityEachStep) {
    PhysicsScene scene;
    auto& rb = PhysicsScene::floating(scene.box("cube", {0, 0, 0}, glm::vec3(1), 1.0f));
    rb.setDrag(2.0f);
    rb.setVelocity({10, 0, 0});
    scene.steps(3);
    EXPECT_NEAR(rb.velocity().x, 10.0f * std::pow(1.0f - 2.0f * kStep, 3.0f), 1e-3f);
}

TEST(RigidBody, LocalDragActsAlongTheBodysOwnAxes) {
    PhysicsScene scene;
    auto& rb = PhysicsScene::floating(scene.box("hull", {0, 0, 0}, glm::vec3(1), 1.0f));
    rb.transform().setEulerAngles({0, 90, 0});  // bow (+z) along world +x, side (+x) along world -z
    rb.setLocalDrag({5.0f, 0.0f, 0.0f});        // across the hull only
    rb.setVelocity({10, 0, 10});                // 10 along the bow, 10 across it
    scene.steps(3);
    EXPECT_NEAR(rb.velocity().x, 10.0f, 1e-3f) << "along the bow: no drag";
    EXPECT_NEAR(rb.velocity().z, 10.0f * std::pow(1.0f - 5.0f * kStep, 3.0f), 1e-3f) << "across: the local drag";
}

TEST(RigidBody, MaximumAngularVelocityLimitsTurning) {
    PhysicsScene scene;
    auto& rb = PhysicsScene::floating(scene.box("gun", {0, 0, 0}, glm::vec3(1), 1.0f));
    rb.setMaxAngularVelocity(1.0f);
    rb.addTorque({0, 50, 0}, ForceMode::VelocityChange);
    scene.steps(2);
    EXPECT_NEAR(glm::length(rb.angularVelocity()), 1.0f, 1e-4f);
    EXPECT_NEAR(rb.transform().eulerAngles().y, glm::degrees(2.0f * kStep), 1e-2f);
}

struct FreezeCase {
    const char* name;
    RigidBodyConstraints constraints;
    glm::vec3 expectedPosition;  // after 10 steps
    float expectedYawDegrees;
};

class FreezingConstraints : public ::testing::TestWithParam<FreezeCase> {};

// The body starts with a velocity of (1, 1, 0) m/s and a spin of 1 rad/s
// about y, under gravity; each constraint removes its share of the motion.
TEST_P(FreezingConstraints, HoldTheFrozenAxes) {
    PhysicsScene scene;
    auto& cube = scene.box("cube", {0, 10, 0}, glm::vec3(1), 1.0f);
    auto& rb = *cube.getComponent<RigidBody>();
    rb.setAngularDrag(0.0f);
    rb.setVelocity({1, 1, 0});
    rb.setAngularVelocity({0, 1, 0});
    rb.setConstraints(GetParam().constraints);
    scene.steps(10);
    const glm::vec3 p = cube.transform().position();
    const glm::vec3 e = GetParam().expectedPosition;
    EXPECT_NEAR(p.x, e.x, 1e-3f);
    EXPECT_NEAR(p.y, e.y, 1e-3f);
    EXPECT_NEAR(p.z, e.z, 1e-3f);
    EXPECT_NEAR(cube.transform().eulerAngles().y, GetParam().expectedYawDegrees, 0.05f);
}

// Ten steps: x moves 0.2, y rises 0.2 and falls 9.81 × 0.02² × 55.
const float kFall = 9.81f * kStep * kStep * 55.0f;
INSTANTIATE_TEST_SUITE_P(
    RigidBody, FreezingConstraints,
    ::testing::Values(
        FreezeCase{"None", RigidBodyConstraints::None, {0.2f, 10.2f - kFall, 0}, glm::degrees(0.2f)},
        FreezeCase{"PositionY", RigidBodyConstraints::FreezePositionY, {0.2f, 10, 0}, glm::degrees(0.2f)},
        FreezeCase{"RotationY", RigidBodyConstraints::FreezeRotationY, {0.2f, 10.2f - kFall, 0}, 0.0f},
        FreezeCase{"All", RigidBodyConstraints::FreezeAll, {0, 10, 0}, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RigidBody, FrozenBodyIsNotPushedByForces) {
    PhysicsScene scene;
    auto& rb = PhysicsScene::floating(scene.box("cube", {0, 0, 0}, glm::vec3(1), 1.0f));
    rb.setConstraints(RigidBodyConstraints::FreezeAll);
    rb.addForce({100, 100, 0}, ForceMode::Impulse);
    rb.addTorque({0, 100, 0}, ForceMode::Impulse);
    scene.steps(5);
    EXPECT_EQ(rb.transform().position(), glm::vec3(0.0f));
    EXPECT_NEAR(glm::length(rb.angularVelocity()), 0.0f, 1e-6f);
}

TEST(RigidBody, KinematicBodyStopsAndFollowsItsObjectUntilReleased) {
    PhysicsScene scene;
    auto& cube = scene.box("cube", {0, 10, 0}, glm::vec3(1), 1.0f);
    auto& rb = *cube.getComponent<RigidBody>();
    scene.steps(10);
    const float heightWhenCaught = cube.transform().position().y;
    rb.setKinematic(true);
    EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));
    rb.addForce({0, 1000, 0}, ForceMode::VelocityChange);  // ignored while kinematic
    scene.steps(10);
    EXPECT_FLOAT_EQ(cube.transform().position().y, heightWhenCaught);

    cube.transform().setPosition({3, 20, 0});
    scene.steps(1);
    EXPECT_NEAR(rb.position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(rb.position().y, 20.0f, 1e-5f);

    rb.setKinematic(false);
    scene.steps(10);
    EXPECT_NEAR(cube.transform().position().y, 20.0f - kFall, 1e-3f);
}

TEST(RigidBody, PlacingTheObjectMovesTheBodyAndKeepsItsVelocity) {
    PhysicsScene scene;
    auto& rb = PhysicsScene::floating(scene.box("sub", {0, 0, 0}, glm::vec3(1), 1.0f));
    rb.setVelocity({0, 5, 0});
    scene.steps(5);
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 1e-4f);
    // The game clamps the boat at the surface.
    rb.transform().setPosition({0, 0.3f, 0});
    scene.steps(1);
    EXPECT_NEAR(rb.position().y, 0.4f, 1e-4f);
    EXPECT_NEAR(rb.velocity().y, 5.0f, 1e-4f);
}

TEST(RigidBody, BodyMovesItsChildrenWithIt) {
    PhysicsScene scene;
    auto& hull = scene.box("hull", {0, 10, 0}, glm::vec3(1), 1.0f);
    auto& mast = scene.world().createObject("mast", &hull.transform());
    mast.transform().setLocalPosition({0, 2, 0});
    scene.steps(10);
    EXPECT_NEAR(mast.transform().position().y, hull.transform().position().y + 2.0f, 1e-5f);
    EXPECT_LT(hull.transform().position().y, 10.0f);
}

TEST(RigidBody, InterpolationShowsAPoseBetweenTheLastTwoSteps) {
    // Frames of 1/60 s against steps of 1/50 s: without interpolation the
    // object moves in jumps of whole steps; with it, it trails the body's
    // motion by one step, smoothly.
    for (auto mode : {engine::RigidBodyInterpolation::None, engine::RigidBodyInterpolation::Interpolate}) {
        engine::Engine engine;
        engine::PhysicsWorld physics;
        engine.addModule(physics);
        auto& o = engine.world().createObject("shell");
        auto& rb = o.addComponent<RigidBody>();
        rb.setUseGravity(false);
        rb.setDrag(0.0f);
        rb.setInterpolation(mode);
        rb.setVelocity({1, 0, 0});
        for (int frame = 1; frame <= 30; ++frame) {
            engine.tick();
            const double t = engine.time().time();
            const double steps = std::floor(t / engine::Time::kFixedStep + 1e-9);
            const double expected = mode == engine::RigidBodyInterpolation::Interpolate
                                        ? std::max(0.0, t - engine::Time::kFixedStep)
                                        : steps * engine::Time::kFixedStep;
            ASSERT_NEAR(o.transform().position().x, expected, 1e-4) << "frame " << frame;
        }
        EXPECT_NEAR(rb.position().x, 0.5f, 1e-4f);
    }
}

// Holds its object's height at 0 in each fixed update, as the game holds a
// boat at the surface, and notes the pose it saw there.
class SurfaceClamp : public engine::Component {
public:
    float worstGap = 0.0f;  // between the object's and the body's x in fixed update
    void fixedUpdate() override {
        const glm::vec3 p = transform().position();
        worstGap = std::max(worstGap, std::abs(p.x - getComponent<RigidBody>()->position().x));
        transform().setPosition({p.x, 0.0f, p.z});
    }
};

TEST(RigidBody, InterpolatingObjectShowsTheBodyPoseInFixedUpdate) {
    engine::Engine engine;  // frames of 1/60 s
    engine::PhysicsWorld physics;
    engine.addModule(physics);
    auto& sub = engine.world().createObject("sub");
    auto& rb = sub.addComponent<RigidBody>();
    rb.setDrag(0.0f);
    rb.setInterpolation(engine::RigidBodyInterpolation::Interpolate);
    rb.setVelocity({1, 0, 0});
    auto& clamp = sub.addComponent<SurfaceClamp>();
    engine.runFrames(60);
    // The clamp takes nothing of the motion along x.
    EXPECT_EQ(clamp.worstGap, 0.0f);
    EXPECT_NEAR(rb.position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-4f);
}

TEST(RigidBody, ExplosionPushesAwayFromItsCentreWeakerWithDistance) {
    PhysicsScene scene;
    auto& near = PhysicsScene::floating(scene.sphere("near", {2, 0, 0}, 0.5f, 1.0f));
    auto& far = PhysicsScene::floating(scene.sphere("far", {-4, 0, 0}, 0.5f, 1.0f));
    auto& beyond = PhysicsScene::floating(scene.sphere("beyond", {0, 0, 8}, 0.5f, 1.0f));
    for (RigidBody* rb : {&near, &far, &beyond}) rb->addExplosionForce(100.0f, {0, 0, 0}, 6.0f, 0.0f, ForceMode::Impulse);
    // 100 N s scaled by 1 − distance / radius, along the line from the centre.
    EXPECT_NEAR(near.velocity().x, 100.0f * (1.0f - 2.0f / 6.0f), 1e-3f);
    EXPECT_NEAR(far.velocity().x, -100.0f * (1.0f - 4.0f / 6.0f), 1e-3f);
    EXPECT_NEAR(near.velocity().y, 0.0f, 1e-6f);
    EXPECT_EQ(beyond.velocity(), glm::vec3(0.0f));

    // An upward lift tilts the push upwards without changing its strength.
    auto& lifted = PhysicsScene::floating(scene.sphere("lifted", {0, 0, 3}, 0.5f, 1.0f));
    lifted.addExplosionForce(100.0f, {0, 0, 0}, 6.0f, 3.0f, ForceMode::Impulse);
    const glm::vec3 v = lifted.velocity();
    EXPECT_NEAR(glm::length(v), 50.0f, 1e-3f);
    EXPECT_NEAR(v.y, v.z, 1e-3f);  // the centre seen 3 m below, 3 m away: 45 degrees up
    EXPECT_GT(v.y, 0.0f);

    // In the default mode it is a force over one step.
    auto& pushed = PhysicsScene::floating(scene.sphere("pushed", {0, 3, 0}, 0.5f, 2.0f));
    pushed.addExplosionForce(100.0f, {0, 0, 0}, 0.0f);
    scene.steps(1);
    EXPECT_NEAR(pushed.velocity().y, 100.0f / 2.0f * kStep, 1e-4f);
}

TEST(RigidBody, WithoutAPhysicsWorldItKeepsItsSettingsOnly) {
    engine::Engine engine;
    auto& rb = engine.world().createObject("lonely").addComponent<RigidBody>();
    rb.setVelocity({1, 2, 3});
    rb.addForce({10, 0, 0}, ForceMode::VelocityChange);
    engine.runFrames(5);
    EXPECT_EQ(rb.velocity(), glm::vec3(1, 2, 3));
    EXPECT_EQ(rb.transform().position(), glm::vec3(0.0f));
}

}  // namespace
