/*
 * Runs small animation clips through a state machine and checks the poses they leave on real
 * objects. The fixture builds a gun with a barrel and a flash below it, and controller() supplies
 * the states, parameters and transitions. A test adds an Animator, sets parameters and then runs
 * frames, since a parameter takes effect in a later frame and not at the call. Poses are read from
 * the transforms, and warnings from the captured log.
 */
#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "tests/engine/core/Recorder.h"

namespace {

using engine::AnimationClip;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::Animator;

void expectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// A gun that rests, turns 90 degrees over a second when "Aim" is set, and
// fires its "Recoil" clip on the "Fire" trigger, coming back to rest after it.
struct AnimatorFixture : ::testing::Test {
    // Declared first because the objects below are references into this engine's world.
    engine::Engine engine;  // 1/60 s frames
    engine::GameObject& gun = engine.world().createObject("Gun");
    engine::GameObject& barrel = engine.world().createObject("Barrel", &gun.transform());
    engine::GameObject& flash = engine.world().createObject("Flash", &barrel.transform());
    testing_support::LogCapture log;

    std::shared_ptr<AnimatorController> controller() {
        auto rest = std::make_shared<AnimationClip>("Rest", true);
        // An empty path means the object that holds the Animator, and longer paths go down by
        // child name. Renaming Barrel or Flash would break these keys.
        rest->rotationKey("", 0, {0, 0, 0}).activeKey("Barrel/Flash", 0, false);
        auto aim = std::make_shared<AnimationClip>("Aim");
        aim->rotationKey("", 0, {0, 0, 0}).rotationKey("", 1, {0, 90, 0});
        auto recoil = std::make_shared<AnimationClip>("Recoil");
        // The barrel kicks back half a unit by 0.2 s and returns by 0.4 s, while the flash is on
        // just for the first 0.1 s.
        recoil->positionKey("Barrel", 0, {0, 0, 0})
            .positionKey("Barrel", 0.2f, {0, 0, -0.5f})
            .positionKey("Barrel", 0.4f, {0, 0, 0})
            .activeKey("Barrel/Flash", 0, true)
            .activeKey("Barrel/Flash", 0.1f, false);
        auto c = std::make_shared<AnimatorController>();
        c->addBool("Aim").addTrigger("Fire");
        c->addState("Rest", rest).addState("Aim", aim).addState("Recoil", recoil);
        c->addTransition("Rest", "Aim", {AnimatorCondition::isTrue("Aim")});
        c->addTransition("Aim", "Rest", {AnimatorCondition::isFalse("Aim")});
        // This one applies from whichever state is current, so a shot can also interrupt aiming.
        c->addTransition(AnimatorController::kAnyState, "Recoil", {AnimatorCondition::trigger("Fire")});
        c->addTransition("Recoil", "Rest", {});  // when the clip has played once
        return c;
    }
};

TEST_F(AnimatorFixture, ABooleanMovesBetweenStatesAndTheClipPosesTheObject) {
    auto& anim = gun.addComponent<Animator>(controller());
    engine.runFrames(2);
    EXPECT_EQ(anim.currentState(), "Rest");
    anim.setBool("Aim", true);
    engine.runFrames(30);  // the switch, then 30 frames of aiming: half a second
    EXPECT_EQ(anim.currentState(), "Aim");
    // At 90 degrees a second one frame turns the gun 1.5 degrees, so a tolerance of 1.6 allows for
    // being one frame off.
    EXPECT_NEAR(gun.transform().localEulerAngles().y, 45.0f, 1.6f);
    engine.runFrames(60);
    EXPECT_NEAR(gun.transform().localEulerAngles().y, 90.0f, 1e-3f) << "a clip that does not loop holds its end";
    anim.setBool("Aim", false);
    engine.runFrames(1);
    EXPECT_EQ(anim.currentState(), "Rest");
    EXPECT_NEAR(gun.transform().localEulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(AnimatorFixture, ATriggerPlaysItsStateOnceAndIsUsedUp) {
    auto& anim = gun.addComponent<Animator>(controller());
    engine.runFrames(1);
    anim.setTrigger("Fire");
    EXPECT_TRUE(anim.triggerSet("Fire"));
    engine.runFrames(1);
    EXPECT_EQ(anim.currentState(), "Recoil");
    // Taking the transition uses the trigger up; left set, it could start the recoil again from
    // any state.
    EXPECT_FALSE(anim.triggerSet("Fire"));
    EXPECT_TRUE(flash.activeSelf()) << "the flash is on at the start of the recoil";
    // Together with the frame that switched states this makes 12 frames, and 12/60 s is the 0.2 s
    // key.
    engine.runFrames(11);  // 0.2 s in
    expectNear(barrel.transform().localPosition(), {0, 0, -0.5f});
    EXPECT_FALSE(flash.activeSelf());
    // 26 frames in all are about 0.43 s. Rest has no position key for the barrel, so it is the
    // recoil's own last key that brings it back to zero.
    engine.runFrames(14);  // past 0.4 s: back to rest
    EXPECT_EQ(anim.currentState(), "Rest");
    expectNear(barrel.transform().localPosition(), {0, 0, 0});
}

TEST_F(AnimatorFixture, DisablingTheAnimatorFreezesThePose) {
    auto& anim = gun.addComponent<Animator>(controller());
    engine.runFrames(1);
    anim.setBool("Aim", true);
    engine.runFrames(20);
    // About 20 frames at 1.5 degrees each give some 30 degrees, well short of the clip's end, so
    // there is turning left to do after the pause.
    const float frozen = gun.transform().localEulerAngles().y;
    EXPECT_GT(frozen, 10.0f);
    anim.setEnabled(false);
    engine.runFrames(30);
    EXPECT_FLOAT_EQ(gun.transform().localEulerAngles().y, frozen);
    anim.setEnabled(true);
    engine.runFrames(1);
    EXPECT_GT(gun.transform().localEulerAngles().y, frozen) << "it carries on from where it stopped";
}

TEST_F(AnimatorFixture, UnknownParametersWarnAndChangeNothing) {
    auto& anim = gun.addComponent<Animator>(controller());
    engine.runFrames(1);
    anim.setTrigger("");
    // A parameter of the wrong kind counts as missing. Had this set the trigger, the next frame
    // would have moved to Recoil and failed the state check.
    anim.setBool("Fire", true);  // a trigger, not a boolean
    EXPECT_FALSE(anim.getBool("Missing"));
    engine.runFrames(1);
    EXPECT_EQ(anim.currentState(), "Rest");
    // One warning for each of the three calls above: the empty trigger, the mistyped boolean and
    // the missing one.
    EXPECT_EQ(log->count("Animator on 'Gun' has no"), 3u);
    EXPECT_TRUE(log->contains(engine::LogLevel::Warning, "no trigger parameter named ''"));
}

TEST_F(AnimatorFixture, EventsCallTheirMethodEachTimeTheClipPassesThem) {
    auto journal = std::make_shared<testing_support::Journal>();
    gun.addComponent<testing_support::Recorder>(journal, "gun");
    auto spin = std::make_shared<AnimationClip>("Spin", true);
    // The last key sets the lap at 0.5 s.
    spin->rotationKey("", 0, {0, 0, 0}).rotationKey("", 0.5f, {0, 360, 0}).event(0.0f, "Ping").event(0.25f, "Count", 7);
    gun.addComponent<Animator>(AnimatorController::single(spin));
    // 61 frames are about 1.017 s, just past the start of the third lap, so the event at 0 is due
    // a third time but the one at 0.25 is not.
    engine.runFrames(61);  // a little over two laps
    int pings = 0, counts = 0;
    for (const auto& line : *journal) {
        // Whole lines are compared, so other entries in the journal do not disturb the counts.
        pings += line == "gun:ping";
        counts += line == "gun:count 7";
    }
    EXPECT_EQ(pings, 3) << "at 0, 0.5 and 1.0 s";
    EXPECT_EQ(counts, 2) << "at 0.25 and 0.75 s";
}

}  // namespace
