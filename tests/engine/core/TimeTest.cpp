/*
 * Checks how frame time turns into game time and fixed steps. A clock that gives each frame a set
 * length stands in for real time, so the number of steps can be worked out exactly. Frame time is
 * capped and scaled before steps are taken from it, and the step length itself is kept within
 * limits.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"

using engine::Engine;

namespace {

struct StepCounter : engine::Component {
    int steps = 0;
    float deltaInStep = 0.0f;
    void fixedUpdate() override {
        ++steps;
        // During a fixed step the delta is the length of the step and not of the frame, which is
        // what the cases compare.
        deltaInStep = world().time().deltaTime();
    }
};

struct FixedStepCase {
    const char* name;
    float timeScale;
    double frameSeconds;
    long frames;
    int expectedSteps;
    double fixedStep = engine::Time::kFixedStep;  // what the game sets; negative: nothing set
    float expectedStepDelta = 0.02f;
};

class FixedSteps : public ::testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedSteps, FollowScaledTime) {
    const auto& c = GetParam();
    Engine engine(std::make_unique<engine::FixedClock>(c.frameSeconds));
    auto& counter = engine.world().createObject("c").addComponent<StepCounter>();
    engine.time().setTimeScale(c.timeScale);
    // Set before any frame runs. A negative value leaves the default alone, while 0 is passed on
    // to test the lower limit.
    if (c.fixedStep >= 0.0) engine.time().setFixedStep(c.fixedStep);
    engine.runFrames(c.frames);
    EXPECT_EQ(counter.steps, c.expectedSteps);
    // With no step taken, as when paused, the recorded delta is still its initial 0 and says
    // nothing.
    if (c.expectedSteps > 0) {
        EXPECT_FLOAT_EQ(counter.deltaInStep, c.expectedStepDelta);
    }
}

// Steps are game time divided by step length: one second at 0.02 s gives 50, at half speed 25. A
// step set to 0 becomes 0.001 s, so a 0.02 s frame holds 20. A step set to 5 s becomes a third of
// a second, the same as the longest frame, so three long frames give three steps.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedSteps,
    ::testing::Values(FixedStepCase{"OneSecondAt60", 1.0f, 1.0 / 60.0, 60, 50},
                      FixedStepCase{"ExactFiftiethFrames", 1.0f, 0.02, 50, 50},
                      FixedStepCase{"HalfSpeed", 0.5f, 1.0 / 60.0, 60, 25},
                      FixedStepCase{"Paused", 0.0f, 1.0 / 60.0, 120, 0},
                      // A 1 s hitch counts as a third of a second of game time: 16 steps, not 50.
                      FixedStepCase{"LongFrameIsCapped", 1.0f, 1.0, 1, 16},
                      FixedStepCase{"DefaultStep", 1.0f, 0.02, 50, 50, -1.0},
                      FixedStepCase{"SixtiethStepsOnePerFrame", 1.0f, 1.0 / 60.0, 600, 600, 1.0 / 60.0,
                                    1.0f / 60.0f},
                      FixedStepCase{"StepNoShorterThanAMillisecond", 1.0f, 0.02, 1, 20, 0.0, 0.001f},
                      FixedStepCase{"StepNoLongerThanTheLongestFrame", 1.0f, 1.0, 3, 3, 5.0, 1.0f / 3.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Time, ScaledAndUnscaledClocksAndTheSmoothedDelta) {
    Engine engine;
    engine.runFrames(60);
    engine.time().setTimeScale(0.0f);
    // One second at full speed and one paused: game time stays at 1 s while unscaled time goes on
    // to 2 s.
    engine.runFrames(60);
    const engine::Time& t = engine.time();
    EXPECT_NEAR(t.time(), 1.0, 1e-9);
    EXPECT_NEAR(t.unscaledTime(), 2.0, 1e-9);
    EXPECT_FLOAT_EQ(t.deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_LT(t.smoothDeltaTime(), 1.0f / 60.0f * 0.01f) << "settles towards the paused delta";
    EXPECT_EQ(t.frameCount(), 120);
    // A negative scale is held at 0, so game time cannot run backwards.
    engine.time().setTimeScale(-2.0f);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
}

}  // namespace
