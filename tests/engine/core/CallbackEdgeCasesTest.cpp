// Callbacks that reach back into the engine while it walks its lists:
// routines stopping their parents or themselves, destroy callbacks that
// reshape the tree or spawn objects, scene loads and tweens from inside a
// frame. Each case once freed memory in use or ran a frame off; run them
// under the asan preset too.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "tests/engine/core/Recorder.h"

using engine::Coroutine;
using engine::Engine;
using engine::GameObject;
using engine::Ref;
using testing_support::Journal;

namespace {

struct Family : engine::Component {
    // Counter refers into the awaiting parent's frame, so that frame has to outlive this call even
    // though the first line stops the parent.
    Coroutine child(int& counter) {
        gameObject().setActive(false);  // stops every routine of the object, the parent too
        counter += 1;                   // the parent's local must still be there
        co_return;
    }
    // Seen is written only if the parent resumes after the child; it would then read 42, the 41
    // here plus the child's one.
    Coroutine parent(int* seen) {
        int counter = 41;
        co_await child(counter);
        *seen = counter;
    }
    Coroutine quick() { co_return; }
    Coroutine waitsForQuick(long* resumedAt) {
        co_await quick();
        *resumedAt = world().time().frameCount();
    }
    Coroutine stopsInItsOwnCondition() {
        std::string held(100, 'x');
        // The closure holds its own copy of the string and reads it after the call that stops the
        // routine, so it must stay alive until it returns. With 100 characters held it answers
        // false.
        auto condition = [this, held] {
            gameObject().setActive(false);
            return held.empty();
        };
        co_await engine::until(condition);
    }
    Coroutine waitsOnAnOwningCondition() {
        std::string held(100, 'x');
        auto condition = [held] { return held.empty(); };
        co_await engine::until(condition);
    }
    Coroutine stopsThenAwaits() {
        stopAllCoroutines();
        co_await quick();
    }
};

TEST(RoutineEdgeCases, AChildStoppingItsParentKeepsTheParentsFrameUntilItIsDone) {
    Engine engine;
    auto& family = engine.world().createObject("o").addComponent<Family>();
    int seen = 0;
    family.startCoroutine(family.parent(&seen));
    engine.runFrames(2);
    EXPECT_EQ(seen, 0) << "the parent was stopped and never went on";
    EXPECT_EQ(engine.scheduler().runningRoutines(), 0u);
}

TEST(RoutineEdgeCases, AChildThatEndsAtOnceLetsTheParentGoOnInTheSameFrame) {
    Engine engine;
    auto& family = engine.world().createObject("o").addComponent<Family>();
    engine.tick();
    long resumedAt = -1;
    family.startCoroutine(family.waitsForQuick(&resumedAt));
    // No tick runs between the start and this check, so the routine must have passed its await
    // inside startCoroutine; -1 would mean it was still waiting.
    EXPECT_EQ(resumedAt, engine.time().frameCount());
}

TEST(RoutineEdgeCases, ARoutineStoppedByItsOwnConditionOrBeforeItsChildEndsCleanly) {
    Engine engine;
    auto& family = engine.world().createObject("o").addComponent<Family>();
    family.startCoroutine(family.stopsInItsOwnCondition());
    family.gameObject().setActive(true);
    family.startCoroutine(family.stopsThenAwaits());
    // Started last because stopsThenAwaits stops the component's other routines too; this is the
    // one still counted after three frames.
    family.startCoroutine(family.waitsOnAnOwningCondition());
    engine.runFrames(3);
    EXPECT_EQ(engine.scheduler().runningRoutines(), 1u);
    engine.world().destroy(family.gameObject());  // stopped while it waits on its condition
    engine.tick();
    EXPECT_EQ(engine.scheduler().runningRoutines(), 0u);
}

// Journals its destruction and, when asked, leaves its parent from inside onDestroy, changing the
// parent's child list during the teardown. The journal is borrowed and must outlive the component.
struct Note : engine::Component {
    Note(Journal* j, std::string n, bool detach) : journal(j), name(std::move(n)), detachOnDestroy(detach) {}
    void onDestroy() override {
        journal->push_back(name + ":destroy");
        if (detachOnDestroy) transform().setParent(nullptr);  // leave the trail behind
    }
    Journal* journal;
    std::string name;
    bool detachOnDestroy;
};

TEST(DestroyEdgeCases, AChildLeavingItsDyingParentStillGoesWithItAndSiblingsAreNotSkipped) {
    Journal journal;
    Engine engine;
    auto& w = engine.world();
    auto& parent = w.createObject("parent");
    parent.addComponent<Note>(&journal, "P", false);
    // The trail is the first child, so its leaving moves the sibling up; a walk by position over
    // the live list would then pass over S.
    auto& trail = w.createObject("trail", &parent.transform());
    trail.addComponent<Note>(&journal, "T", true);
    auto& sibling = w.createObject("sibling", &parent.transform());
    sibling.addComponent<Note>(&journal, "S", false);
    Ref<GameObject> trailRef(&trail), siblingRef(&sibling);
    w.destroy(parent);
    engine.tick();
    EXPECT_EQ(journal, (Journal{"T:destroy", "S:destroy", "P:destroy"}));
    EXPECT_FALSE(trailRef);
    EXPECT_FALSE(siblingRef);
}

struct SpawnsOnDestroy : engine::Component {
    void onDestroy() override { *spawned = Ref<GameObject>(&world().createObject("blast")); }
    Ref<GameObject>* spawned = nullptr;
};

TEST(DestroyEdgeCases, WhatAnOnDestroySpawnsGoesWithItsSceneAndWithTheEngine) {
    // Declared outside the engine's block so that it outlives the engine: the last enemy writes to
    // it during the engine's destruction, and it is read afterwards.
    Ref<GameObject> spawned;
    {
        Engine engine;
        engine.registerScene("a", [&](Engine& e) {
            e.world().createObject("enemy").addComponent<SpawnsOnDestroy>().spawned = &spawned;
        });
        engine.registerScene("b", [](Engine&) {});
        engine.loadSceneNow("a");
        // Leaving scene a destroys the enemy, whose onDestroy creates the blast only then; the
        // blast must be gone too by the time this call returns.
        engine.loadSceneNow("b");
        EXPECT_EQ(engine.world().find("blast"), nullptr) << "an object of scene a is alive in scene b";
        EXPECT_FALSE(spawned);
        engine.world().createObject("enemy").addComponent<SpawnsOnDestroy>().spawned = &spawned;
    }
    EXPECT_FALSE(spawned) << "a handle to anything of a finished engine reads absent";
}

// Switching at once would destroy the component whose update is still on the stack. The load asked
// for inside the frame has to wait, yet be done when that same tick returns.
TEST(SceneEdgeCases, LoadingAtOnceFromInsideAFrameWaitsForTheFrameToEnd) {
    struct LoadsNow : engine::Component {
        void update() override { Engine::current().loadSceneNow("b"); }
    };
    Engine engine;
    engine.registerScene("a", [](Engine& e) { e.world().createObject("x").addComponent<LoadsNow>(); });
    engine.registerScene("b", [](Engine& e) { e.world().createObject("y"); });
    engine.loadSceneNow("a");
    engine.tick();
    EXPECT_EQ(engine.activeSceneName(), "b");
    EXPECT_NE(engine.world().find("y"), nullptr);
    EXPECT_EQ(engine.world().find("x"), nullptr);
}

// Plays two parts. Left alone, its first update starts a tween and a delayed call of one second
// each; with begun set beforehand it only supplies callbacks for a tween the test starts.
struct StartsBoth : engine::Component {
    const engine::MethodTable& methods() const override {
        static const engine::MethodTable t = engine::MethodTable::of<StartsBoth>()
                                                 .method("Done", &StartsBoth::Done)
                                                 .method("Fire", &StartsBoth::Fire)
                                                 .method("Value", &StartsBoth::Value);
        return t;
    }
    void update() override {
        if (begun) return;
        begun = true;
        engine::ValueTween tween;
        tween.duration = 1.0;
        tween.onComplete = "Done";
        Engine::current().tweens().valueTo(gameObject(), tween);
        invoke("Fire", 1.0);
        startFrame = world().time().frameCount();
    }
    void Done() { doneFrame = world().time().frameCount(); ++done; }
    void Fire() { fireFrame = world().time().frameCount(); }
    void Value(float v) {
        // Stops the tween from within its own update callback, at the value 1, before onComplete
        // has been called.
        if (v == 1.0f) Engine::current().tweens().stop(gameObject());
    }
    bool begun = false;
    long startFrame = -1, doneFrame = -1, fireFrame = -1;
    int done = 0;
};

TEST(TweenEdgeCases, ATweenStartedInUpdateEndsWithADelayedCallOfTheSameLength) {
    Engine engine;
    auto& s = engine.world().createObject("o").addComponent<StartsBoth>();
    engine.runFrames(70);
    // One second is 60 frames, so a run of 70 leaves room for both. As fireFrame cannot be -1
    // here, the next check also proves that Done ran.
    EXPECT_EQ(s.fireFrame, s.startFrame + 60);
    EXPECT_EQ(s.doneFrame, s.fireFrame);
}

TEST(TweenEdgeCases, StoppedInsideItsLastValueCallbackItDoesNotComplete) {
    Engine engine;
    auto& o = engine.world().createObject("o");
    auto& s = o.addComponent<StartsBoth>();
    // Keeps update from starting a tween of its own, so the one below is the only one on this
    // object.
    s.begun = true;
    engine::ValueTween tween;
    tween.duration = 0.1;
    tween.onUpdate = "Value";
    tween.onComplete = "Done";
    engine.tweens().valueTo(o, tween);
    engine.runFrames(20);
    EXPECT_EQ(s.done, 0);
}

}  // namespace
