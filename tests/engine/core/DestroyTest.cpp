/*
 * Checks how objects and components leave the world: destroy only queues them, and the end of a
 * frame runs their callbacks and frees them. Each test builds its own engine, queues something,
 * steps frames with tick or runFrames, and then looks at what is left. A Ref has to be taken
 * before the frame that frees its target, because afterwards a plain reference dangles while the
 * Ref reads absent. Where the order of callbacks matters, Recorder components write it to a shared
 * journal.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "tests/engine/core/Recorder.h"

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

TEST(Destroy, IsDeferredToTheEndOfTheFrameAndRefsThenReadAbsent) {
    Engine engine;
    auto journal = std::make_shared<Journal>();
    auto& parent = engine.world().createObject("parent");
    parent.addComponent<Recorder>(journal, "P");
    auto& child = engine.world().createObject("child", &parent.transform());
    auto& childRecorder = child.addComponent<Recorder>(journal, "C");
    Ref<GameObject> parentRef(&parent);
    Ref<Recorder> childRef(&childRecorder);
    // Gets the start-up callbacks over with, so that after the clear the journal holds just the
    // frame that destroys.
    engine.tick();
    journal->clear();

    engine.world().destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the frame ends";
    EXPECT_TRUE(parent.isDestroying());
    engine.tick();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine.world().find("child"), nullptr);
    // The frame still ran for both; then disable parent-first, destroy children-first.
    EXPECT_EQ(*journal, (Journal{"P:fixed", "C:fixed", "P:update", "C:update", "P:late", "C:late", "P:disable", "C:disable", "C:destroy",
                                 "P:destroy"}));
}

TEST(Destroy, TheWholeTreeOfAQueuedObjectIsDestroyingUntilAChildLeavesIt) {
    Engine engine;
    auto& w = engine.world();
    auto& ship = w.createObject("ship");
    auto& hull = w.createObject("hull", &ship.transform());
    auto& mast = w.createObject("mast", &hull.transform());
    auto& raft = w.createObject("raft", &ship.transform());
    w.destroy(ship);
    // Only the ship was queued; the hull and, two levels down, the mast count as destroying
    // through their parents.
    EXPECT_TRUE(hull.isDestroying());
    EXPECT_TRUE(mast.isDestroying());
    // Moved out before the frame ends, it is no longer part of what goes.
    raft.transform().setParent(nullptr, true);
    EXPECT_FALSE(raft.isDestroying());
    Ref<GameObject> raftRef(&raft), mastRef(&mast);
    engine.tick();
    EXPECT_FALSE(mastRef);
    // An assertion that ends the test, since the next line uses the raft directly and needs it
    // alive.
    ASSERT_TRUE(raftRef);
    EXPECT_FALSE(raft.isDestroying());
}

TEST(Destroy, AfterADelayInGameTime) {
    Engine engine;
    auto& o = engine.world().createObject("shell");
    Ref<GameObject> ref(&o);
    engine.world().destroy(o, 1.0);
    // 59 frames of 1/60 s come to about 0.98 s, one frame short of the delay.
    engine.runFrames(59);
    EXPECT_TRUE(ref);
    engine.tick();  // t = 1 s
    EXPECT_FALSE(ref);
}

TEST(Destroy, InsideAnotherComponentsCallbackIsSafe) {
    Engine engine;
    auto journal = std::make_shared<Journal>();
    struct Killer : engine::Component {
        Ref<GameObject> victim;
        void update() override {
            // The Ref gives null once the victim is gone, so a later update could not reach a
            // freed object.
            if (GameObject* v = victim.get()) {
                world().destroy(*v);
                world().destroy(*v);  // twice is harmless
                world().destroy(gameObject());
            }
        }
    };
    auto& victim = engine.world().createObject("victim");
    victim.addComponent<Recorder>(journal, "V");
    auto& killer = engine.world().createObject("killer").addComponent<Killer>();
    killer.victim = Ref<GameObject>(&victim);
    engine.runFrames(3);
    EXPECT_EQ(engine.world().objectCount(), 0u);
    EXPECT_EQ(journal->back(), "V:destroy");
}

TEST(Destroy, ASingleComponentGoesAndItsObjectStays) {
    Engine engine;
    auto journal = std::make_shared<Journal>();
    auto& o = engine.world().createObject("o");
    auto& r = o.addComponent<Recorder>(journal, "R");
    Ref<Recorder> ref(&r);
    engine.tick();
    engine.world().destroy(r);
    engine.tick();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(journal->back(), "R:destroy");
}

TEST(Destroy, DelayedCallsAndRoutinesDieWithTheirObject) {
    Engine engine;
    auto journal = std::make_shared<Journal>();
    auto& o = engine.world().createObject("o");
    auto& r = o.addComponent<Recorder>(journal, "R");
    bool frameFreed = false;
    // Lives in the coroutine's frame. The 100 s wait never runs out here, so the flag can turn
    // true only by the frame being destroyed while suspended.
    struct Guard {
        bool* flag;
        ~Guard() { *flag = true; }
    };
    // The flag comes as a parameter, which is copied into the frame; a capture would stay in the
    // lambda object instead.
    auto routine = [](bool* flag) -> engine::Coroutine {
        Guard g{flag};
        co_await engine::seconds(100);
    };
    r.invoke("Ping", 0.5);
    r.startCoroutine(routine(&frameFreed));
    r.startCoroutine("Wait", 0.5f);
    engine.world().destroy(o);
    engine.tick();
    EXPECT_TRUE(frameFreed) << "the routine's frame is freed with its owner";
    EXPECT_EQ(engine.scheduler().runningRoutines(), 0u);
    // One second, well past the 0.5 s given to both the call and the routine.
    engine.runFrames(60);
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "R:ping"), 0);
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "R:wait ends"), 0);
}

TEST(Destroy, StaleRefsStayAbsentWhenTheSlotIsReused) {
    Engine engine;
    auto& a = engine.world().createObject("a");
    Ref<GameObject> stale(&a);
    engine.world().destroy(a);
    engine.tick();
    auto& b = engine.world().createObject("b");
    Ref<GameObject> fresh(&b);
    EXPECT_FALSE(stale);
    EXPECT_EQ(fresh.get(), &b);
    EXPECT_FALSE(stale == fresh);
}

}  // namespace
