/*
 * Drives a slider and a scroll bar with pointer input and direct calls, then compares their
 * values, the changes they report and the anchors of the part they move. The fixture turns a list
 * of points into frames of press, moves and release, and the listeners gather reported values in a
 * shared list. Expected numbers follow from where the pointer stands along the widget.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include "engine/ui/Scrollbar.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using testing_support::UiFixture;

// Widgets on the 1280 x 800 reference screen, so units are pixels: a 400 x 40
// slider across the middle (x 440 to 840) and a 40 x 400 vertical scroll bar
// (y 200 to 600).
struct WidgetFixture : ::testing::Test, UiFixture {
    engine::Canvas& root = canvas();
    std::vector<float> changes;

    // Presses at the first point, moves through the rest one frame each, and releases in a frame
    // without a move. The list needs at least one point, as front() and back() are read.
    void drag(std::vector<glm::vec2> points) {
        frame([p = points.front()](engine::Input& in) {
            in.pointerMove(p);
            in.pointerButton(0, true);
        });
        for (size_t i = 1; i < points.size(); ++i) frame([p = points[i]](engine::Input& in) { in.pointerMove(p); });
        frame([p = points.back()](engine::Input& in) { in.pointerButton(0, false); });
    }
};

TEST_F(WidgetFixture, ASliderFollowsThePointerAlongItsLengthAndReportsChanges) {
    auto& rt = *image("Zoom", root, {400, 40}).rectTransform();
    auto& slider = rt.gameObject().addComponent<engine::Slider>();
    slider.minValue = 0;
    slider.maxValue = 100;
    auto& fill = element("Fill", rt, {0, 0});
    slider.fillRect = &fill;
    slider.onValueChanged.addListener([this](float v) { changes.push_back(v); });

    // From x 440 over 400 pixels, 540 is a quarter, or 25, and 640 is 50; 2000 lies past the end
    // and is held at 100.
    drag({{540, 400}, {640, 400}, {640, 400}, {2000, 400}});
    EXPECT_EQ(changes, (std::vector<float>{25, 50, 100})) << "an unchanged value is not reported";
    EXPECT_FLOAT_EQ(slider.value(), 100);
    frame();
    EXPECT_EQ(fill.anchorMax(), glm::vec2(1, 1));

    slider.setValueWithoutNotify(30);
    EXPECT_EQ(changes.size(), 3u);
    slider.wholeNumbers = true;
    slider.setValue(42.6f);
    EXPECT_FLOAT_EQ(slider.value(), 43);
    slider.setValue(-5);
    EXPECT_FLOAT_EQ(slider.value(), 0);
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.0f);
    slider.direction = engine::WidgetDirection::RightToLeft;
    // A quarter of the way from the left is three quarters from the right, hence 75.
    drag({{540, 400}});
    EXPECT_FLOAT_EQ(slider.value(), 75);
}

TEST_F(WidgetFixture, AScrollBarHandleSlidesAndSnapsToItsSteps) {
    auto& rt = *image("Throttle", root, {40, 400}).rectTransform();
    auto& bar = rt.gameObject().addComponent<engine::Scrollbar>();
    bar.direction = engine::WidgetDirection::BottomToTop;
    auto& handle = image("Handle", bar, {0, 0});
    bar.handleRect = handle.rectTransform();
    bar.setSize(0.2f);
    bar.onValueChanged.addListener([this](float v) { changes.push_back(v); });

    // Pressed away from the handle (at the bottom), the handle centres on the pointer.
    drag({{640, 480}});
    ASSERT_EQ(changes.size(), 1u);
    // The pointer is at (480 - 200) / 400 = 0.7 of the bar. Taking off half the handle, 0.1,
    // leaves 0.6 of the 0.8 it can travel, so the value is 0.75.
    EXPECT_NEAR(bar.value(), (0.7f - 0.1f) / 0.8f, 1e-5f);
    frame();
    EXPECT_NEAR(handle.rectTransform()->anchorMin().y, 0.6f, 1e-5f);
    EXPECT_NEAR(handle.rectTransform()->anchorMax().y, 0.8f, 1e-5f);
    // Taken by the handle 20 px below its centre and moved 80 px up: the grip holds.
    changes.clear();
    // The handle's lower edge moves from 0.6 to 0.8, the end of its travel. Centring on the
    // pointer again would give only 0.9375.
    drag({{640, 460}, {640, 540}});
    EXPECT_NEAR(bar.value(), 1.0f, 1e-5f);

    struct Case {
        int steps;
        float asked;
        float value;
    } cases[] = {{2, 0.5f, 0.0f}, {2, 0.51f, 1.0f}, {3, 0.3f, 0.5f}, {5, 0.625f, 0.5f}, {5, 0.875f, 1.0f}, {0, 0.33f, 0.33f}};
    // With n steps the value snaps to multiples of 1 / (n - 1), and exact halves go to the even
    // step: for 5 steps, 0.625 is 2.5 steps and becomes 2, while 0.875 is 3.5 and becomes 4. Zero
    // steps leaves the value as asked.
    for (const Case& c : cases) {
        bar.setNumberOfSteps(c.steps);
        bar.setValue(c.asked);
        EXPECT_FLOAT_EQ(bar.value(), c.value) << c.steps << " steps, " << c.asked;
    }
}

}  // namespace
