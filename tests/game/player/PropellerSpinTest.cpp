/*
 * Measures how far a propeller turns in a single frame and compares it with the rate its thrust
 * calls for. The joystick axis reaches the propeller through a SubmarineMovement on the boat, two
 * levels up, which is added only after the idle rate has been checked.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "game/player/PropellerSpin.h"
#include "game/player/SubmarineMovement.h"

namespace {

// Degrees the propeller turned about its z in the last frame, -180 to 180.
float turned(const glm::quat& before, const glm::quat& after) {
    const glm::quat step = glm::inverse(before) * after;
    // The angle comes back unsigned, so the axis gives the direction. It can exceed half a turn,
    // and the folding below then turns 350° into -10°.
    float degrees = glm::degrees(glm::angle(step)) * (glm::axis(step).z < 0.0f ? -1.0f : 1.0f);
    if (degrees > 180.0f) degrees -= 360.0f;
    if (degrees < -180.0f) degrees += 360.0f;
    return degrees;
}

class PropellerSpinTest : public ::testing::Test {
protected:
    engine::PhysicsWorld physics;
    engine::Engine engine;
    engine::GameObject* boat = nullptr;
    engine::GameObject* screw = nullptr;

    void SetUp() override {
        engine.addModule(physics);
        boat = &engine.world().createObject("Boat");
        engine::GameObject& hull = engine.world().createObject("Model", &boat->transform());
        screw = &engine.world().createObject("Propeller", &hull.transform());
        screw->addComponent<PropellerSpin>();
        engine.tick();
    }
    float frame() {
        // Local rotation leaves out any movement of the boat itself.
        const glm::quat before = screw->transform().localRotation();
        engine.tick();
        return turned(before, screw->transform().localRotation());
    }
};

TEST_F(PropellerSpinTest, TurnsWithTheThrustAheadAndAsternAndIdlesWithout) {
    const PropellerSpin& spin = *screw->getComponent<PropellerSpin>();
    // Turns per second become degrees per 60 Hz frame: one turn per second is 6°. A rate of 180°
    // or more a frame could not be told from a turn the other way.
    const float idle = 360.0f * spin.idleTurns / 60.0f, full = 360.0f * spin.fullTurns / 60.0f;
    // Nothing drives this boat yet: the joystick does not reach its propeller.
    engine.input().virtualInput().setAxis("Vertical", 1.0f);
    EXPECT_NEAR(frame(), idle, 0.05f);

    boat->addComponent<SubmarineMovement>();
    struct Case {
        float axis, degreesPerFrame;
    };
    // Half thrust lies midway between idle and full, but full astern is exactly -full. Each case
    // is measured in the first frame after the axis changes, so the rate must follow without
    // easing in.
    for (const Case& c : {Case{1.0f, full}, Case{0.5f, 0.5f * (idle + full)}, Case{0.0f, idle}, Case{-1.0f, -full}}) {
        engine.input().virtualInput().setAxis("Vertical", c.axis);
        EXPECT_NEAR(frame(), c.degreesPerFrame, 0.05f) << "axis " << c.axis;
        EXPECT_FLOAT_EQ(spin.thrust(), c.axis);
    }
    // Paused, it stands still.
    engine.time().setTimeScale(0.0f);
    EXPECT_NEAR(frame(), 0.0f, 1e-3f);
}

}  // namespace
