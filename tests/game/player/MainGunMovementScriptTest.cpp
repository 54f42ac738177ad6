/*
 * Turns a turret on a submarine through its button handlers and checks the heading, the tilt and
 * the hinge angle. A handler only chooses the direction; the frames that follow do the turning,
 * 0.5° each at 30°/s. The stored heading offset_Y is in world degrees, while the hinge measures
 * from the submarine's 20°, so a heading of 180° is a hinge angle of 160°. Two tests add a
 * VexTankGunController to the same object to see the turning with and without its limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"
#include "game/player/MainGunMovementScript.h"
#include "game/player/VexTankGunController.h"

namespace {

// A submarine held still and heading 20°, with a turret on a vertical hinge.
class TurretFixture : public ::testing::Test {
protected:
    engine::PhysicsWorld physics;
    engine::Engine engine;
    engine::GameObject* sub = nullptr;
    engine::GameObject* turretObject = nullptr;
    MainGunMovementScript* turret = nullptr;
    engine::HingeJoint* hinge = nullptr;

    void SetUp() override {
        engine.addModule(physics);
        physics.setGravity({0, 0, 0});
        auto scope = engine.world().construct();
        sub = &engine.world().createObject("Submarine1");
        sub->transform().setEulerAngles({0, 20, 0});
        auto& subBody = sub->addComponent<engine::RigidBody>();
        // Kinematic, so the turret's hinge cannot push the submarine round and the 20° in the
        // expected headings stays true.
        subBody.setKinematic(true);
        sub->addComponent<engine::BoxCollider>(glm::vec3(2, 1, 6));
        turretObject = &engine.world().createObject("Turret", &sub->transform());
        turretObject->transform().setLocalPosition({0, 1.5f, 0});
        auto& body = turretObject->addComponent<engine::RigidBody>();
        body.setUseGravity(false);
        turretObject->addComponent<engine::BoxCollider>(glm::vec3(1, 0.5f, 1));
        hinge = &turretObject->addComponent<engine::HingeJoint>();
        hinge->setConnectedBody(&subBody);
        hinge->setAxis({0, 1, 0});
        turret = &turretObject->addComponent<MainGunMovementScript>();
        turret->rotateSpeed = 30.0f;
    }
};

struct TurnCase {
    const char* name;
    const char* press;    // called by name, as the buttons' relays reach it
    float headingChange;  // degrees after 2 s at 30°/s
};

class TurretTurn : public TurretFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurretTurn, HoldingAButtonTurnsTheHeadingAtTheTurningSpeed) {
    engine.tick();
    EXPECT_EQ(MainGunMovementScript::instance.get(), turret);
    EXPECT_NEAR(turret->offset_Y, 20.0f, 1e-3f) << "starts at the turret's heading";
    // Fails at once if no handler has this name; otherwise a wrong name would pass as the case
    // that does not turn.
    ASSERT_TRUE(turret->call(GetParam().press));
    engine.runFrames(120);
    EXPECT_NEAR(turret->offset_Y, 20.0f + GetParam().headingChange, 1e-2f);
    const glm::vec3 euler = turretObject->transform().eulerAngles();
    // The remainder folds the difference into -180° to 180°, so a stored -40° matches a pose
    // reported as 320°.
    EXPECT_NEAR(std::remainder(euler.y - turret->offset_Y, 360.0f), 0.0f, 1e-2f);
    EXPECT_NEAR(std::remainder(euler.x, 360.0f), 0.0f, 1e-3f) << "held level";
    EXPECT_NEAR(std::remainder(euler.z, 360.0f), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TurretTurn,
                         ::testing::Values(TurnCase{"Right", "turnRight", 60.0f},
                                           TurnCase{"Left", "turnLeft", -60.0f},
                                           TurnCase{"None", "defaultState", 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TurretFixture, ReleasingTheButtonLeavesThePoseAloneAndTheNextPressSnapsBack) {
    engine.tick();
    turret->turnRight();
    engine.runFrames(60);  // heading 50°
    turret->defaultState();
    turretObject->transform().setEulerAngles({0, 5, 0});  // as if the submarine had carried it round
    engine.runFrames(30);
    EXPECT_NEAR(turretObject->transform().eulerAngles().y, 5.0f, 1e-2f) << "nothing is written while released";
    // The stored 50° gains one frame's 0.5°. Had the heading been taken from the pose, the result
    // would be 5.5°.
    turret->turnRight();
    engine.tick();
    EXPECT_NEAR(turretObject->transform().eulerAngles().y, 50.5f, 1e-2f) << "back to the stored heading, then on";
}

TEST_F(TurretFixture, TheTurretStopsAtTheGunsHingeLimitsAndTurnsBackAtOnce) {
    turretObject->addComponent<VexTankGunController>();  // hands its ±160° to the hinge each frame
    engine.tick();
    turret->turnRight();
    float highest = -1000.0f;
    // The highest angle is kept over all frames, because an overshoot that was pulled back later
    // would not show in the final angle.
    for (int i = 0; i < 8 * 60; ++i) {  // 240° asked for
        engine.tick();
        highest = std::max(highest, hinge->angle());
    }
    EXPECT_LE(highest, 160.01f);
    EXPECT_NEAR(hinge->angle(), 160.0f, 0.1f);
    // 160° on the hinge plus the submarine's 20°. A stored heading that ran on would have reached
    // 20 + 240 = 260°.
    EXPECT_NEAR(std::remainder(turret->offset_Y - 180.0f, 360.0f), 0.0f, 0.1f) << "the stored heading stops too";
    turret->turnLeft();
    // One second back is 30°: heading 180° to 150°, hinge 160° to 130°. With a heading stored past
    // the stop, the turret would still be held at the limit.
    engine.runFrames(60);
    EXPECT_NEAR(turretObject->transform().eulerAngles().y, 150.0f, 0.05f) << "no overshoot to unwind first";
    EXPECT_NEAR(hinge->angle(), 130.0f, 1.5f) << "the body follows within a physics step";
    // 12 s asks for 360°, more than the 290° from 130° down to -160°, so the turret has to come to
    // rest on the other stop.
    engine.runFrames(12 * 60);
    EXPECT_NEAR(hinge->angle(), -160.0f, 0.1f);
}

TEST_F(TurretFixture, WithoutLimitsTheTurretTurnsRightRound) {
    auto& gun = turretObject->addComponent<VexTankGunController>();
    gun.useLimitsForRotation = false;
    engine.tick();
    turret->turnRight();
    // 20° + 210° = 230°, well past the 180° where the limits would have held it.
    engine.runFrames(7 * 60);  // 210°
    EXPECT_NEAR(turret->offset_Y, 230.0f, 0.05f);
}

}  // namespace
