#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsScene.h"

using engine::ForceMode;
using engine::HingeJoint;
using engine::JointLimits;
using engine::RigidBody;
using testing_support::PhysicsScene;

namespace {

// A gun of 1 m × 0.2 m × 3 m hinged to the world about the vertical axis
// through its centre, turned by a steady torque.
struct HingedGun : PhysicsScene {
    engine::GameObject& gun = box("gun", {0, 5, 0}, {1, 0.2f, 3}, 1.0f);
    RigidBody& rb = *gun.getComponent<RigidBody>();
    HingeJoint& hinge = gun.addComponent<HingeJoint>();
    HingedGun() {
        rb.setUseGravity(false);
        hinge.setAxis({0, 1, 0});
    }
    void turn(float torque, int stepCount) {
        for (int i = 0; i < stepCount; ++i) {
            rb.addTorque({0, torque, 0});
            steps(1);
        }
    }
};

struct HingeCase {
    const char* name;
    bool useLimits;
    float torque;
    float expectedAngle;  // after 2 s
    float tolerance;
};

class HingeLimits : public ::testing::TestWithParam<HingeCase> {};

TEST_P(HingeLimits, StopTheHingeAtItsLimit) {
    HingedGun scene;
    scene.hinge.setLimits({-30, 45});
    scene.hinge.setUseLimits(GetParam().useLimits);
    scene.rb.setMaxAngularVelocity(1.0f);
    scene.turn(GetParam().torque, 100);
    EXPECT_NEAR(scene.hinge.angle(), GetParam().expectedAngle, GetParam().tolerance);
    // The body turns about the hinge's axis only, and stays where it was hinged.
    EXPECT_NEAR(scene.gun.transform().position().y, 5.0f, 1e-3f);
    const glm::vec3 up = scene.gun.transform().up();
    EXPECT_NEAR(up.y, 1.0f, 1e-3f);
}

// Free, it speeds up at 5 / (10 / 12) = 6 rad/s² to its limit of 1 rad/s,
// which it reaches after 1/6 s, and turns 2 − 1/12 rad (110°) in 2 s.
INSTANTIATE_TEST_SUITE_P(HingeJoint, HingeLimits,
                         ::testing::Values(HingeCase{"UpperLimit", true, 5.0f, 45.0f, 2.0f},
                                           HingeCase{"LowerLimit", true, -5.0f, -30.0f, 2.0f},
                                           HingeCase{"FreeWithoutLimits", false, 5.0f, 110.0f, 1.5f},
                                           HingeCase{"FreeTheOtherWay", false, -5.0f, -110.0f, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HingeJoint, AngleFollowsTheRightHandRuleAboutTheAxis) {
    HingedGun scene;
    scene.rb.setAngularVelocity({0, 0.5f, 0});
    scene.steps(10);
    EXPECT_NEAR(scene.hinge.angle(), glm::degrees(0.1f), 0.1f);
    EXPECT_NEAR(scene.gun.transform().eulerAngles().y, glm::degrees(0.1f), 0.1f);
}

TEST(HingeJoint, LimitsSwitchedOffAndOnAgain) {
    HingedGun scene;
    scene.hinge.setLimits({-20, 20});
    scene.hinge.setUseLimits(true);
    scene.turn(5.0f, 50);
    EXPECT_NEAR(scene.hinge.angle(), 20.0f, 2.0f);
    scene.hinge.setUseLimits(false);
    scene.turn(5.0f, 30);
    EXPECT_GT(scene.hinge.angle(), 30.0f);
    // Wider limits again: it is pushed back inside, and stays.
    scene.hinge.setLimits({-60, 60});
    scene.hinge.setUseLimits(true);
    scene.turn(5.0f, 100);
    EXPECT_NEAR(scene.hinge.angle(), 60.0f, 2.0f);
}

TEST(HingeJoint, JoinsTwoBodiesThatThenMoveTogether) {
    PhysicsScene scene;
    auto& base = scene.box("base", {0, 5, 0}, glm::vec3(1), 10.0f);
    auto& lid = scene.box("lid", {0, 5.6f, 0}, {1, 0.2f, 1}, 1.0f);
    auto& hinge = lid.addComponent<HingeJoint>();
    hinge.setConnectedBody(base.getComponent<RigidBody>());
    hinge.setAnchor({0, 0, -0.5f});
    scene.steps(30);
    // Both fall; the lid stays on its hinge at the base's edge.
    EXPECT_LT(base.transform().position().y, 4.0f);
    const glm::vec3 pivot = lid.transform().transformPoint({0, 0, -0.5f});
    const glm::vec3 onBase = base.transform().transformPoint({0, 0.6f, -0.5f});
    EXPECT_NEAR(glm::length(pivot - onBase), 0.0f, 0.01f);
}

TEST(HingeJoint, WithoutABodyItIsAnError) {
    PhysicsScene scene;
    auto sink = std::make_shared<engine::MemoryLogSink>();
    engine::Log::addSink(sink);
    scene.world().createObject("loose").addComponent<HingeJoint>();
    scene.steps(1);
    engine::Log::removeSink(sink);
    EXPECT_TRUE(sink->contains(engine::LogLevel::Error, "HingeJoint on 'loose' needs a RigidBody"));
}

}  // namespace
