// A level's hooks on the shared HUD's controls, by pointer and by key.

#include "content/common/ControlHooks.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/runtime/Engine.h"
#include "engine/ui/Throttle.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using testing_support::UiFixture;

// Counts the calls the hooks make.
class Counter : public engine::Component {
public:
    int presses = 0, releases = 0;
    void press() { ++presses; }
    void release() { ++releases; }
    const engine::MethodTable& methods() const override {
        // The hooks are given their calls by name, so "press" and "release" must be listed here as
        // well as declared.
        static const engine::MethodTable table =
            engine::MethodTable::of<Counter>().method("press", &Counter::press).method("release", &Counter::release);
        return table;
    }
};

// Builds a small HUD of one stick and one throttle, with the two hooks under test wired to a
// Counter. The tests feed input frame by frame and read the counts.
struct Hooks : ::testing::Test, UiFixture {
    // Safe to initialise here because the UiFixture base is constructed before the members.
    engine::Canvas& root = canvas();
    Counter* counter = nullptr;
    engine::Joystick* stick = nullptr;
    engine::Scrollbar* bar = nullptr;

    void SetUp() override {
        // Held in an optional so that it can be closed by hand: the widgets and hooks are fully
        // wired inside the scope, and it ends before the first frame runs.
        std::optional<engine::World::ConstructionScope> scope(engine.world().construct());
        auto& pad = image("Joystick", root, {200, 200});  // the reference screen's centre, (640, 400)
        stick = &pad.gameObject().addComponent<engine::Joystick>();
        auto& track = image("Throttle", root, {40, 400}, {400, 0});  // clear of the stick, at x 1040
        bar = &track.gameObject().addComponent<engine::Scrollbar>();
        bar->direction = engine::WidgetDirection::BottomToTop;
        bar->setValue(0.5f);
        track.gameObject().addComponent<engine::Throttle>();
        auto& hooksObject = engine.world().createObject("Tutorial");
        counter = &hooksObject.addComponent<Counter>();
        auto& hooks = hooksObject.addComponent<content::ControlHooks>();
        hooks.joystick = stick;
        hooks.throttle = bar;
        hooks.onJoystickPress.addCall(*counter, "press");
        hooks.onThrottleRelease.addCall(*counter, "release");
        scope.reset();
        frame();
    }
};

TEST_F(Hooks, TakingTheStickOrStartingToSteerByKeyIsOneUseEach) {
    // The pad is 200 wide about (640, 400), so it covers x 540 to 740 and this touch lands on it.
    frame([](engine::Input& in) { in.touchBegin(0, {700, 400}); });
    frame([](engine::Input& in) { in.touchMove(0, {720, 430}); });
    EXPECT_EQ(counter->presses, 1) << "a drag is one use";
    frame([](engine::Input& in) { in.touchEnd(0, {720, 430}); });
    frame([](engine::Input& in) { in.keyEvent(engine::Key::W, true); });
    frame();
    frame([](engine::Input& in) { in.keyEvent(engine::Key::A, true); });  // still steering: the same use
    EXPECT_EQ(counter->presses, 2);
    // Both keys go up in the same frame, leaving the stick at rest; without that, D below would
    // belong to the use already counted.
    frame([](engine::Input& in) {
        in.keyEvent(engine::Key::W, false);
        in.keyEvent(engine::Key::A, false);
    });
    frame([](engine::Input& in) { in.keyEvent(engine::Key::D, true); });
    EXPECT_EQ(counter->presses, 3) << "steering again from rest";
}

TEST_F(Hooks, LettingGoOfTheThrottleByPointerOrByItsKeysIsOneRelease) {
    frame([](engine::Input& in) {
        // The track is 400 tall about y 400, from 200 to 600, so the press lands on it.
        in.pointerMove({1040, 500});
        in.pointerButton(0, true);
    });
    EXPECT_EQ(counter->releases, 0);
    frame([](engine::Input& in) { in.pointerButton(0, false); });
    EXPECT_EQ(counter->releases, 1);
    // The two keys overlap: E goes down before PageUp comes up, so the throttle is let go only
    // when the last of them is released.
    frame([](engine::Input& in) { in.keyEvent(engine::Key::PageUp, true); });
    frame([](engine::Input& in) { in.keyEvent(engine::Key::E, true); });
    frame([](engine::Input& in) { in.keyEvent(engine::Key::PageUp, false); });
    EXPECT_EQ(counter->releases, 1) << "E is still held";
    frame([](engine::Input& in) { in.keyEvent(engine::Key::E, false); });
    EXPECT_EQ(counter->releases, 2);
    EXPECT_EQ(counter->presses, 0) << "the throttle is not steering";
}

}  // namespace
