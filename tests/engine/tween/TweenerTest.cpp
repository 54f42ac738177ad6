/*
 * Plays tweens on live engine objects frame by frame and checks the values, completion calls and
 * scales that result. A test starts a tween through engine.tweens(), advances time with runFrames,
 * then reads what the Counter on the page object collected or the object's local scale. The frame
 * counts rest on 60 frames to a second, so a duration of 0.5 takes 30 frames. Callbacks go out by
 * method name to the tweened object, or to callbackTarget when one is set.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/runtime/Engine.h"

using engine::Ease;
using engine::Engine;

namespace {

// Receives a count-up the way a result page does: by name, as whole numbers.
struct Counter : engine::Component {
    std::vector<int> values;
    int completions = 0;
    const engine::MethodTable& methods() const override {
        // Built on the first call and shared by all Counters. The strings here must match the
        // onUpdate and onComplete names set in countUp, since the tween knows its receiver only by
        // them.
        static const engine::MethodTable table =
            engine::MethodTable::of<Counter>().method("OnValue", &Counter::OnValue).method("Done", &Counter::Done);
        return table;
    }
    void OnValue(int v) { values.push_back(v); }
    void Done() { ++completions; }
};

class TweenFixture : public ::testing::Test {
protected:
    // Members initialise in declaration order: page needs the engine, and counter needs page.
    // Googletest builds a fresh fixture for each test, so no tween or count carries over.
    Engine engine;
    engine::GameObject& page = engine.world().createObject("page");
    Counter& counter = page.addComponent<Counter>();

    engine::ValueTween countUp(float to, double delay, double duration, Ease ease) {
        engine::ValueTween t;
        t.from = 0;
        t.to = to;
        t.delay = delay;
        t.duration = duration;
        t.ease = ease;
        t.onUpdate = "OnValue";
        t.onComplete = "Done";
        return t;
    }
};

TEST_F(TweenFixture, ValueTweenWaitsItsDelayThenReachesTheTargetExactlyOnce) {
    engine.tweens().valueTo(page, countUp(60, 0.5, 1.0, Ease::Linear));
    engine.runFrames(29);  // inside the delay
    EXPECT_TRUE(counter.values.empty());
    // 60 frames are 1.0 s; less the 0.5 s delay, half of the 1.0 s duration has passed, so 60 *
    // 0.5 = 30.
    engine.runFrames(31);  // half way
    ASSERT_FALSE(counter.values.empty());
    EXPECT_EQ(counter.values.back(), 30);
    engine.runFrames(60);
    EXPECT_EQ(counter.values.back(), 60);
    // The run ends at frame 90 of 120, so a repeated final value would show up in this count.
    EXPECT_EQ(std::count(counter.values.begin(), counter.values.end(), 60), 1);
    EXPECT_EQ(counter.completions, 1);
    EXPECT_EQ(engine.tweens().running(), 0u);
}

TEST_F(TweenFixture, DefaultEaseOutExpoRisesFastThenSettles) {
    // The ease is read from a fresh ValueTween, so this test breaks if the default changes.
    engine::ValueTween t = countUp(1000, 0, 1.0, engine::ValueTween{}.ease);
    engine.tweens().valueTo(page, t);
    engine.runFrames(15);  // a quarter of the way in time
    // 15 frames are 0.25 s: 1 - 2^(-10 * 0.25) is about 0.823, so roughly 823 of 1000.
    EXPECT_GT(counter.values.back(), 800) << "1 - 2^-2.5 of the way";
    engine.runFrames(45);
    EXPECT_EQ(counter.values.back(), 1000);
    EXPECT_EQ(counter.completions, 1);
}

TEST_F(TweenFixture, FollowsScaledTimeAndStopsWithoutCallbacks) {
    engine.time().setTimeScale(0.0f);
    engine.tweens().valueTo(page, countUp(10, 0, 0.5, Ease::Linear));
    engine.runFrames(120);
    EXPECT_TRUE(counter.values.empty());
    engine.time().setTimeScale(1.0f);
    // 10 of the tween's 30 frames, so the stop below catches it midway with its completion still
    // due.
    engine.runFrames(10);
    EXPECT_FALSE(counter.values.empty());
    engine.tweens().stop(page);
    size_t seen = counter.values.size();
    engine.runFrames(60);
    EXPECT_EQ(counter.values.size(), seen);
    EXPECT_EQ(counter.completions, 0);
}

TEST_F(TweenFixture, StoppingOneTweenLeavesTheOthersOnItsObjectRunning) {
    engine::VectorTween grow;
    grow.value = glm::vec3(2.0f);
    grow.duration = 0.5;
    const engine::TweenId scale = engine.tweens().scaleTo(page, grow);
    const engine::TweenId count = engine.tweens().valueTo(page, countUp(10, 0, 0.5, Ease::Linear));
    EXPECT_NE(scale, count);
    engine.runFrames(5);
    engine.tweens().stop(scale);
    EXPECT_FALSE(engine.tweens().isRunning(scale));
    EXPECT_TRUE(engine.tweens().isRunning(count));
    // Read after the stop and about a sixth of the way through the tween's time, so any later
    // movement would differ from it.
    const glm::vec3 held = page.transform().localScale();
    engine.runFrames(60);
    EXPECT_EQ(page.transform().localScale(), held) << "the stopped one moves no more";
    EXPECT_EQ(counter.completions, 1) << "the other ran to its end";
    EXPECT_FALSE(engine.tweens().isRunning(count));
    engine.tweens().stop(count);  // ended already: nothing happens
    engine.tweens().stop(engine::TweenId{0});
}

TEST_F(TweenFixture, ATweenIgnoringTheTimeScaleRunsOnAPausedScreen) {
    engine.time().setTimeScale(0.0f);
    engine::ValueTween t = countUp(10, 0, 0.5, Ease::Linear);
    t.ignoreTimeScale = true;
    engine.tweens().valueTo(page, t);
    engine::VectorTween pop;
    pop.value = glm::vec3(0.0f);
    pop.duration = 0.5;
    pop.ignoreTimeScale = true;
    engine.tweens().scaleFrom(page, pop);
    // 40 frames outlast the 30 that both tweens need, though scaled time stands still.
    engine.runFrames(40);
    EXPECT_EQ(counter.values.back(), 10);
    EXPECT_EQ(counter.completions, 1);
    // scaleFrom starts at the given value and ends at the scale the object had before, here 1.
    EXPECT_EQ(page.transform().localScale(), glm::vec3(1.0f));
}

TEST_F(TweenFixture, ScaleToAndScaleFromMoveTheObjectAndCallBackAtTheEnd) {
    auto& button = engine.world().createObject("button");
    button.transform().setLocalScale({0, 0, 1});
    engine::VectorTween grow;
    grow.value = {1, 1, 1};
    grow.duration = 0.8;
    grow.delay = 1.5;
    grow.onComplete = "Done";
    // The button has no Counter, so the completion is sent to the page.
    grow.callbackTarget = &page;
    engine.tweens().scaleTo(button, grow);
    engine.runFrames(60);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 0.0f) << "still in its delay";
    // Brings the total to 3.0 s, past the 1.5 s delay plus 0.8 s of growth.
    engine.runFrames(120);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(button.transform().localScale(), glm::vec3(1), 1e-6f)));
    EXPECT_EQ(counter.completions, 1);

    engine::VectorTween pop;
    pop.value = {3, 3, 3};
    pop.duration = 0.5;
    engine.tweens().scaleFrom(button, pop);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 3.0f) << "jumps to the start at once";
    engine.runFrames(31);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.0f);
}

TEST_F(TweenFixture, ATweenEndsWithItsObjectWithoutFurtherCallbacks) {
    auto& badge = engine.world().createObject("badge");
    engine::ValueTween t = countUp(10, 0, 1, Ease::Linear);
    t.callbackTarget = &page;  // the page hears the tween of the badge
    engine.tweens().valueTo(badge, t);
    engine.runFrames(20);
    size_t seen = counter.values.size();
    ASSERT_GT(seen, 0u);
    engine.world().destroy(badge);
    // 20 + 70 frames exceed the tween's 60, so a surviving tween would have completed. The page
    // still exists to hear it, so the silence comes from the tween ending.
    engine.runFrames(70);
    EXPECT_EQ(counter.values.size(), seen + 1) << "one last value in the frame of the destroy, then nothing";
    EXPECT_EQ(counter.completions, 0);
    EXPECT_EQ(engine.tweens().running(), 0u);
}

}  // namespace
