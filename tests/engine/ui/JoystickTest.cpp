/*
 * Feeds touches, pointer and key events to an on-screen stick and a throttle bar, and reads back
 * the input axes they drive, as game code would. Input sets the widget's value, the axis follows
 * from that value, and the knob or the bar is checked alongside. Positions are pixels on the 1280
 * x 800 screen with y running upwards.
 */
#include "engine/ui/Joystick.h"

#include <gtest/gtest.h>

#include "engine/ui/Scrollbar.h"
#include "engine/ui/Throttle.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using testing_support::UiFixture;

struct ControlsFixture : ::testing::Test, UiFixture {
    engine::Canvas& root = canvas();
    float axis(const char* name) { return engine.input().getAxis(name); }
};

// A 200 x 200 stick at the centre of the reference screen, radius 100 px.
TEST_F(ControlsFixture, TheJoystickSetsTheSteeringAxesFromTheHandleOffset) {
    auto& pad = image("Joystick", root, {200, 200});
    auto& stick = pad.gameObject().addComponent<engine::Joystick>();
    auto& knob = image("Knob", pad, {60, 60});
    stick.handle = knob.rectTransform();
    int presses = 0;
    stick.onPointerDown.addListener([&] { ++presses; });

    // 50 px right of the centre (640, 400), on a radius of 100: 50 / 100 = 0.5.
    frame([](engine::Input& in) { in.touchBegin(0, {690, 400}); });
    EXPECT_EQ(presses, 1);
    EXPECT_FLOAT_EQ(axis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(axis("Vertical"), 0.0f);
    frame([](engine::Input& in) { in.touchMove(0, {640, 100}); });  // far below: held at the rim
    EXPECT_FLOAT_EQ(axis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(axis("Vertical"), -1.0f);
    // The 60 px knob stops with its edge on the base's rim: 100 - 30 from the centre.
    EXPECT_EQ(knob.rectTransform()->anchoredPosition(), glm::vec2(0, -70));
    // The offset (300, 300) is about 424 long and is cut back to length 1 along its direction,
    // which leaves 0.707 on each axis; clamping each axis alone would give 1 on both.
    frame([](engine::Input& in) { in.touchMove(0, {640 + 300, 400 + 300}); });
    EXPECT_NEAR(axis("Horizontal"), std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(axis("Vertical"), std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(glm::length(knob.rectTransform()->anchoredPosition()), 70.0f, 1e-3f) << "round, not square, at the rim";
    frame([](engine::Input& in) { in.touchEnd(0, {940, 700}); });
    EXPECT_EQ(presses, 1) << "a drag is one press";
    EXPECT_EQ(stick.value(), glm::vec2(0.0f));
    EXPECT_EQ(knob.rectTransform()->anchoredPosition(), glm::vec2(0.0f));
    EXPECT_FLOAT_EQ(axis("Vertical"), 0.0f);
    frame([](engine::Input& in) { in.keyEvent(engine::Key::W, true); });
    EXPECT_FLOAT_EQ(axis("Vertical"), 1.0f) << "with the stick centred the keys steer";
}

// A 40 x 400 vertical bar whose value drives the throttle axis.
TEST_F(ControlsFixture, TheThrottleDrivesVSliderFromTheBarAndTheKeys) {
    auto& rt = *image("Throttle", root, {40, 400}).rectTransform();
    auto& bar = rt.gameObject().addComponent<engine::Scrollbar>();
    bar.direction = engine::WidgetDirection::BottomToTop;
    // With a handle of no size the value spans the bar's whole length, from y 200 to 600, so the
    // pointer at 300 gives (300 - 200) / 400 = 0.25.
    bar.setSize(0.0f);
    bar.setValue(0.5f);
    rt.gameObject().addComponent<engine::Throttle>();
    int releases = 0;
    bar.onPointerUp.addListener([&] { ++releases; });
    frame();
    EXPECT_FLOAT_EQ(axis("VSlider"), 0.0f);
    frame([](engine::Input& in) {
        in.pointerMove({640, 300});  // a quarter of the way up
        in.pointerButton(0, true);
    });
    EXPECT_FLOAT_EQ(bar.value(), 0.25f);
    // The axis runs from -1 to 1 over the bar's 0 to 1: 2 x 0.25 - 1 = -0.5.
    EXPECT_FLOAT_EQ(axis("VSlider"), -0.5f);
    EXPECT_EQ(releases, 0);
    frame([](engine::Input& in) { in.pointerButton(0, false); });
    EXPECT_EQ(releases, 1) << "letting go of the bar";

    frame([](engine::Input& in) { in.keyEvent(engine::Key::E, true); });
    // The press frame and these 29 make 30 frames, and 0.8 x 0.5 s adds 0.4 to the value.
    for (int i = 0; i < 29; ++i) frame();  // held for half a second at 0.8 a second
    frame([](engine::Input& in) { in.keyEvent(engine::Key::E, false); });
    EXPECT_NEAR(bar.value(), 0.25f + 0.4f, 1e-3f);
    EXPECT_NEAR(axis("VSlider"), 0.3f, 2e-3f);

    // Five steps put stops at 0, 0.25, 0.5, 0.75 and 1; 0.65 is 0.1 from 0.75 but 0.15 from 0.5.
    bar.setNumberOfSteps(5);  // 0.65 snaps to the stop at 0.75
    EXPECT_FLOAT_EQ(bar.value(), 0.75f);
    frame([](engine::Input& in) { in.keyEvent(engine::Key::PageDown, true); });
    // PageDown is still down in this frame, where a repeated step would show as 0.25.
    frame();
    EXPECT_FLOAT_EQ(bar.value(), 0.5f) << "one stop down per press on a stepped bar, however long it is held";
    EXPECT_EQ(releases, 1) << "the keys never take hold of the bar";
}

}  // namespace
