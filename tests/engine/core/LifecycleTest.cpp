/*
 * Pins down when lifecycle callbacks reach a component and in what order. Recorder components
 * write into a journal shared with the test, the engine is driven frame by frame without a window,
 * and the whole journal is compared, so an extra, missing or misplaced callback fails. Awake and
 * enable come straight from building or activating objects, while start and the per-frame
 * callbacks need a frame to run.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/runtime/Engine.h"
#include "tests/engine/core/Recorder.h"

using engine::Engine;
using engine::GameObject;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// One starting situation and the full journal it must give. The name becomes part of the test's
// name, so it may hold only letters and digits.
struct ActivationCase {
    const char* name;
    // Builds the situation before the first frame; returns after setup.
    std::function<void(Engine&, const std::shared_ptr<Journal>&)> setup;
    // What happens before frame 1 and during the first two frames.
    std::vector<std::string> expected;
};

class LifecycleActivation : public ::testing::TestWithParam<ActivationCase> {};

TEST_P(LifecycleActivation, CallbacksFollowTheActiveStateAndEnabledFlag) {
    Engine engine;
    auto journal = std::make_shared<Journal>();
    GetParam().setup(engine, journal);
    // Two frames are the fewest that show a fixed step. Time reaches 1/60 s, about 0.017, which is
    // short of the 0.02 s step, and then 2/60 s, about 0.033, which holds one. So "fixed" appears
    // once, ahead of the second update.
    engine.runFrames(2);
    EXPECT_EQ(*journal, GetParam().expected);
}

const ActivationCase kActivationCases[] = {
    {"ActiveObject",
     [](Engine& e, const std::shared_ptr<Journal>& j) {
         e.world().createObject("a").addComponent<Recorder>(j, "A");
     },
     {"A:awake", "A:enable", "A:start", "A:update", "A:late", "A:fixed", "A:update", "A:late"}},
    {"InactiveObjectGetsNothing",
     [](Engine& e, const std::shared_ptr<Journal>& j) {
         auto& o = e.world().createObject("a");
         // The object is switched off before the component is added, so even awake is held back.
         o.setActive(false);
         o.addComponent<Recorder>(j, "A");
     },
     {}},
    {"DisabledComponentWakesButNeverStarts",
     [](Engine& e, const std::shared_ptr<Journal>& j) {
         // Adding the component to an active object wakes and enables it at once. Switching it off
         // afterwards therefore records a disable, and start, which waits for a frame, is not
         // reached.
         e.world().createObject("a").addComponent<Recorder>(j, "A").setEnabled(false);
     },
     {"A:awake", "A:enable", "A:disable"}},
    {"ChildOfInactiveParentWaits",
     [](Engine& e, const std::shared_ptr<Journal>& j) {
         auto& parent = e.world().createObject("p");
         parent.setActive(false);
         auto& child = e.world().createObject("c", &parent.transform());
         child.addComponent<Recorder>(j, "C");
         // The child's own flag was never cleared; it was inactive through its parent. Activating
         // the parent is what wakes it.
         parent.setActive(true);
     },
     {"C:awake", "C:enable", "C:start", "C:update", "C:late", "C:fixed", "C:update", "C:late"}},
    {"DeactivatedAndReactivatedBeforeAnyFrame",
     [](Engine& e, const std::shared_ptr<Journal>& j) {
         auto& o = e.world().createObject("a");
         o.addComponent<Recorder>(j, "A");
         o.setActive(false);
         // The second activation gives a new enable but no second awake, and start still comes
         // just once, in the first frame.
         o.setActive(true);
     },
     {"A:awake", "A:enable", "A:disable", "A:enable", "A:start", "A:update", "A:late", "A:fixed", "A:update",
      "A:late"}},
    {"BuiltInsideAConstructionScopeWakesParentFirst",
     [](Engine& e, const std::shared_ptr<Journal>& j) {
         // The scope must be held in a named variable: it lasts until the setup function returns,
         // and the callbacks are put off until then. That is why "built" comes first in the
         // journal. The parent then gets both awake and enable before the child gets either.
         auto scope = e.world().construct();
         auto& parent = e.world().createObject("p");
         parent.addComponent<Recorder>(j, "P");
         e.world().createObject("c", &parent.transform()).addComponent<Recorder>(j, "C");
         j->push_back("built");
     },
     {"built", "P:awake", "P:enable", "C:awake", "C:enable", "P:start", "C:start", "P:update", "C:update", "P:late",
      "C:late", "P:fixed", "C:fixed", "P:update", "C:update", "P:late", "C:late"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LifecycleActivation, ::testing::ValuesIn(kActivationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lifecycle, DisableAndEnableAgainNeverRepeatAwakeOrStart) {
    Engine engine;
    auto journal = std::make_shared<Journal>();
    auto& o = engine.world().createObject("a");
    auto& r = o.addComponent<Recorder>(journal, "A");
    engine.tick();
    // Drops the first frame's entries, so an awake or start that came again would stand out.
    journal->clear();
    o.setActive(false);
    // Time moves on to 2/60 s and the step at 0.02 s passes while the object is inactive, so
    // nothing is recorded for it. The last tick reaches 0.05 s and holds the step at 0.04 s, which
    // is the single "fixed" expected.
    engine.tick();
    r.setEnabled(false);
    o.setActive(true);  // component still disabled: nothing
    r.setEnabled(true);
    engine.tick();
    EXPECT_EQ(*journal, (Journal{"A:disable", "A:enable", "A:fixed", "A:update", "A:late"}));
}

TEST(Lifecycle, FrameOrderOfTheDocumentedPhases) {
    Engine engine;
    auto journal = std::make_shared<Journal>();
    // Overrides start without calling the base version, so no "start" entry appears in the
    // expected order.
    struct Phases : Recorder {
        using Recorder::Recorder;
        void start() override {
            invoke("Ping", 0.0);
            startCoroutine(endOfFrames());
        }
        // Never returns by itself. It runs up to its first wait inside start, so its first note
        // already falls at the end of frame 1.
        engine::Coroutine endOfFrames() {
            for (;;) {
                co_await engine::endOfFrame();
                note("endOfFrame");
            }
        }
    };
    engine.world().createObject("a").addComponent<Phases>(journal, "A");
    engine.runFrames(2);
    // Frame 1 (t = 1/60 s): no fixed step is due yet; the call made in start
    // waits for the next frame's pass. Frame 2 (t = 2/60 s): one fixed step.
    EXPECT_EQ(*journal, (Journal{"A:awake", "A:enable", "A:update", "A:late", "A:endOfFrame", "A:fixed", "A:update",
                                 "A:ping", "A:late", "A:endOfFrame"}));
}

TEST(Lifecycle, ObjectCreatedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    Engine engine;
    auto journal = std::make_shared<Journal>();
    struct Spawner : Recorder {
        // The base receives a copy of the pointer before the member takes the original by move. A
        // second pointer is needed because Recorder keeps its own one private.
        Spawner(std::shared_ptr<Journal> j) : Recorder(j, "S"), shared(std::move(j)) {}
        void update() override {
            if (spawned) return;
            // Set so that later updates create no further child; the second tick would otherwise
            // record another B waking.
            spawned = true;
            gameObject().world().createObject("child").addComponent<Recorder>(shared, "B");
        }
        std::shared_ptr<Journal> shared;
        bool spawned = false;
    };
    engine.world().createObject("s").addComponent<Spawner>(journal);
    engine.tick();
    // The child wakes in the middle of the spawner's update, but its start is left for the next
    // frame, so it gets neither update nor late in this one.
    EXPECT_EQ(*journal, (Journal{"S:awake", "S:enable", "S:start", "B:awake", "B:enable", "S:late"}));
    journal->clear();
    engine.tick();
    EXPECT_EQ(*journal, (Journal{"B:start", "S:fixed", "B:fixed", "B:update", "S:late", "B:late"}));
}

TEST(Lifecycle, ComponentsWithoutPerFrameWorkLeaveTheTickLists) {
    Engine engine;
    struct Idle : engine::Component {};
    for (int i = 0; i < 5; ++i) engine.world().createObject("idle").addComponent<Idle>();
    auto journal = std::make_shared<Journal>();
    engine.world().createObject("busy").addComponent<Recorder>(journal, "R");
    engine.runFrames(3);
    engine.world().runGui();  // the window's render pass runs it; headless has none
    // Only the Recorder overrides update and lateUpdate, so of six components one is left in each
    // of these lists. None overrides the GUI callback, so that list is empty once the pass has
    // run.
    EXPECT_EQ(engine.world().tickCount(engine::TickKind::Update), 1u);
    EXPECT_EQ(engine.world().tickCount(engine::TickKind::LateUpdate), 1u);
    EXPECT_EQ(engine.world().tickCount(engine::TickKind::Gui), 0u);
}

TEST(Lifecycle, FindAllWithTagFollowsCreationOrderAndSkipsInactive) {
    Engine engine;
    auto& w = engine.world();
    auto& first = w.createObject("first");
    auto& hidden = w.createObject("hidden");
    auto& parent = w.createObject("parent");
    auto& nested = w.createObject("nested", &parent.transform());
    auto& last = w.createObject("last");
    // Tags are given in the reverse of creation order, so a result sorted by time of tagging would
    // fail the comparison below.
    for (GameObject* o : {&last, &nested, &hidden, &first}) o->setTag("Enemy");
    hidden.setActive(false);
    std::vector<GameObject*> found = w.findAllWithTag("Enemy");
    EXPECT_EQ(found, (std::vector<GameObject*>{&first, &nested, &last}));
    EXPECT_EQ(w.findWithTag("Enemy"), &first);
    // A slash steps from parent to child. Like the tag searches, a search by name passes over
    // inactive objects.
    EXPECT_EQ(w.find("parent/nested"), &nested);
    EXPECT_EQ(w.find("hidden"), nullptr);
}

}  // namespace
