/*
 * Feeds window, mouse, finger, keyboard, gamepad and app events to a translator and checks the
 * state it leaves in the input object that the game reads. The window size comes first, because
 * positions are turned into pixels with it. Moving to the next frame matters as well: edges such
 * as a key going up, lost focus or an app event are read in the frame they happen in, while held
 * keys last until they are released or the focus goes.
 */
#include "engine/platform/InputTranslator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/Input.h"

namespace {

using engine::AppLifecycle;
using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;
using engine::InputTranslator;
using engine::Key;
using engine::TouchPhase;

// A window of 640 x 400 units drawn at 1280 x 800 pixels (a high-density screen).
struct TranslatorFixture : ::testing::Test {
    Input input;
    InputTranslator t;
    // Two pixels to each unit on both axes, which the expected positions below rely on.
    TranslatorFixture() { t.windowResized(input, {640, 400}, {1280, 800}); }
    void nextFrame() { input.beginFrame(); }
};

TEST_F(TranslatorFixture, WindowPointsBecomePixelsFromTheBottomLeft) {
    EXPECT_EQ(input.screenSize(), glm::ivec2(1280, 800));
    EXPECT_EQ(t.toPixels({0, 0}), glm::vec2(0, 800));
    EXPECT_EQ(t.toPixels({640, 400}), glm::vec2(1280, 0));
    // Normalised points also count from the top: 0.25 × 1280 = 320 across, and 800 - 0.25 × 800 =
    // 600 up.
    EXPECT_EQ(t.normalizedToPixels({0.25f, 0.25f}), glm::vec2(320, 600));
    t.windowResized(input, {800, 600}, {800, 600});
    EXPECT_EQ(input.screenSize(), glm::ivec2(800, 600));
    // With a width of zero the last usable size has to stay.
    t.windowResized(input, {0, 600}, {0, 600});  // a minimised window reports nothing useful
    EXPECT_EQ(input.screenSize(), glm::ivec2(800, 600));
}

TEST_F(TranslatorFixture, TheLeftMouseButtonIsAlsoAOneFingerTouch) {
    // The last argument tells whether the event was made from a finger; false means a real mouse.
    // The point (100, 100) becomes (200, 800 - 200) = (200, 600).
    t.mouseButton(input, 0, true, {100, 100}, false);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, 0);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.getMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition(), glm::vec2(200, 600));
    nextFrame();
    t.mouseMotion(input, {110, 100}, false);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    // Ten units to the right are 20 pixels.
    EXPECT_EQ(input.touch(0).deltaPosition, glm::vec2(20, 0));
    nextFrame();
    t.mouseButton(input, 0, false, {110, 100}, false);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    nextFrame();
    t.mouseMotion(input, {300, 300}, false);
    EXPECT_EQ(input.touchCount(), 0) << "moving without a button is no touch";
    t.mouseButton(input, 1, true, {300, 300}, false);
    EXPECT_EQ(input.touchCount(), 0) << "only the left button touches";
    EXPECT_TRUE(input.getMouseButton(1));
}

// The ids the game sees are small slots, not the device's own numbers: 9001 gets 0 and 42 gets 1.
TEST_F(TranslatorFixture, FingersGetTheLowestFreeIdAndMouseEventsMadeFromThemAreNotTouches) {
    t.fingerDown(input, 9001, {0.5f, 0.5f});
    // If this were taken for a real mouse press, there would be three touches instead of two.
    t.mouseButton(input, 0, true, {320, 200}, true);  // the library's copy of that finger
    t.fingerDown(input, 42, {0.1f, 0.1f});
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).fingerId, 0);
    EXPECT_EQ(input.touch(1).fingerId, 1);
    EXPECT_EQ(input.touch(1).position, glm::vec2(128, 720));
    EXPECT_EQ(input.mousePosition(), glm::vec2(640, 400)) << "the pointer follows the first finger";
    nextFrame();
    t.fingerUp(input, 9001, {0.5f, 0.5f});
    // The ended touch leaves with this frame and frees id 0, while finger 42 still holds id 1.
    nextFrame();
    t.fingerDown(input, 7, {0.9f, 0.9f});
    EXPECT_EQ(input.touch(input.touchCount() - 1).fingerId, 0) << "the freed id is used again";
    t.fingerMotion(input, 12345, {0, 0});  // unknown finger: nothing
    nextFrame();
    t.focusLost(input);
    for (int i = 0; i < input.touchCount(); ++i) EXPECT_EQ(input.touch(i).phase, TouchPhase::Canceled);
}

TEST_F(TranslatorFixture, TheRightStickDrivesTheLookAxesApartFromTheLeftStick) {
    EXPECT_EQ(input.getAxis(Input::kLookXAxis), 0.0f) << "known before any gamepad moves";
    t.gamepadAxis(input, GamepadAxis::RightX, 0.15f);  // inside the dead zone
    EXPECT_EQ(input.getAxis(Input::kLookXAxis), 0.0f);
    // The range outside the dead zone is stretched to start from zero. The values fit a zone of
    // 0.2: (0.6 - 0.2) / (1 - 0.2) = 0.5, with the sign kept, and a full push still gives 1.
    t.gamepadAxis(input, GamepadAxis::RightX, -0.6f);
    t.gamepadAxis(input, GamepadAxis::RightY, -1.0f);  // pushed away: up on the stick
    EXPECT_FLOAT_EQ(input.getAxis(Input::kLookXAxis), -0.5f);
    EXPECT_FLOAT_EQ(input.getAxis(Input::kLookYAxis), 1.0f);
    EXPECT_EQ(input.getAxis("Horizontal"), 0.0f);
    EXPECT_EQ(input.getAxis("Vertical"), 0.0f);
    t.gamepadAxis(input, GamepadAxis::LeftX, 1.0f);
    EXPECT_FLOAT_EQ(input.getAxis(Input::kLookXAxis), -0.5f) << "the left stick leaves the look axes alone";
    t.gamepadAxis(input, GamepadAxis::RightX, 0.0f);
    EXPECT_EQ(input.getAxis(Input::kLookXAxis), 0.0f);
}

TEST_F(TranslatorFixture, AGamepadSteersThroughTheAxesAndPressesTheGameKeys) {
    t.gamepadAxis(input, GamepadAxis::LeftX, 0.1f);  // inside the dead zone
    EXPECT_EQ(input.getAxis("Horizontal"), 0.0f);
    t.gamepadAxis(input, GamepadAxis::LeftX, 0.6f);
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.5f);
    t.gamepadAxis(input, GamepadAxis::LeftY, -1.0f);  // pushed away: up on the stick
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 1.0f);
    t.gamepadAxis(input, GamepadAxis::LeftX, 0.0f);
    EXPECT_EQ(input.getAxis("Horizontal"), 0.0f);

    t.gamepadButton(input, GamepadButton::East, true);
    EXPECT_TRUE(input.backKeyDown());
    // One button does two jobs: it works the Fire1 button and is also held as a key of its own.
    t.gamepadButton(input, GamepadButton::South, true);
    EXPECT_TRUE(input.getButton("Fire1"));
    EXPECT_TRUE(input.getKey(Key::GamepadSouth)) << "the confirm of focused buttons";
    // The face and back buttons work the weapons' shortcuts.
    t.gamepadButton(input, GamepadButton::West, true);
    EXPECT_TRUE(input.getKey(Key::Space)) << "the main gun";
    t.gamepadButton(input, GamepadButton::North, true);
    EXPECT_TRUE(input.getKey(Key::Return)) << "the air strike";
    t.gamepadButton(input, GamepadButton::Back, true);
    EXPECT_TRUE(input.getKey(Key::Tab)) << "the missiles";
    // The analogue trigger acts as a key: 0.8 presses it, 0.9 keeps it held, and falling back to
    // 0.2 releases it with a key-up edge in the same frame.
    t.gamepadAxis(input, GamepadAxis::RightTrigger, 0.8f);
    EXPECT_TRUE(input.getKey(Key::PageUp));
    t.gamepadAxis(input, GamepadAxis::RightTrigger, 0.9f);
    t.gamepadAxis(input, GamepadAxis::RightTrigger, 0.2f);
    EXPECT_FALSE(input.getKey(Key::PageUp));
    EXPECT_TRUE(input.getKeyUp(Key::PageUp));

    nextFrame();
    t.key(input, Key::A, true);
    // The gamepad buttons were never released, so losing the focus has to drop their keys along
    // with the keyboard's.
    t.focusLost(input);
    EXPECT_FALSE(input.getKey(Key::A));
    EXPECT_FALSE(input.getKey(Key::LeftControl));
    EXPECT_FALSE(input.getKey(Key::GamepadSouth));
}

TEST_F(TranslatorFixture, LosingTheWindowLetsGoOfEveryKeyEvenOneTheUiTookAndReportsIt) {
    t.key(input, Key::Return, true);
    t.key(input, Key::A, true);
    // Once taken, the key is hidden from the ordinary queries. The check after the focus loss
    // therefore uses the query that ignores the taking; the ordinary one could not show whether
    // the key was really let go.
    input.takeKey(Key::Return);
    nextFrame();
    EXPECT_TRUE(input.appFocused());
    t.windowFocus(input, false);
    EXPECT_FALSE(input.appFocused());
    EXPECT_TRUE(input.appFocusLost());
    EXPECT_FALSE(input.getKeyIgnoringTaken(Key::Return));
    EXPECT_FALSE(input.getKey(Key::A));
    nextFrame();
    EXPECT_FALSE(input.appFocusLost()) << "lost once, not every frame while away";
    // Also shows that the taken mark went with the focus, or this new press would stay hidden.
    t.key(input, Key::Return, true);
    EXPECT_TRUE(input.getKeyDown(Key::Return)) << "the key is the game's again";
    t.windowFocus(input, true);
    EXPECT_TRUE(input.appFocused());
    EXPECT_FALSE(input.appFocusLost());
}

// Going to the background is the window losing focus, by the same path: held
// keys and fingers let go, and the focus-lost edge the game pauses on.
TEST_F(TranslatorFixture, GoingToTheBackgroundLosesTheFocusAsTheWindowDoes) {
    struct Case {
        const char* name;
        std::function<void(InputTranslator&, Input&)> leave;
        bool background;
    } cases[] = {
        {"window focus lost", [](InputTranslator& t, Input& in) { t.windowFocus(in, false); }, false},
        {"will enter background", [](InputTranslator& t, Input& in) { t.appLifecycle(in, AppLifecycle::WillEnterBackground); }, true},
        {"did enter background", [](InputTranslator& t, Input& in) { t.appLifecycle(in, AppLifecycle::DidEnterBackground); }, true},
    };
    // Each way of leaving gets its own input and translator, so nothing held or lost in one case
    // reaches the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input in;
        InputTranslator tr;
        tr.windowResized(in, {640, 400}, {1280, 800});
        tr.key(in, Key::W, true);
        tr.fingerDown(in, 77, {0.5f, 0.5f});
        // Puts the presses in an earlier frame, so that the key and the finger are already held
        // when the focus goes.
        in.beginFrame();
        c.leave(tr, in);
        EXPECT_TRUE(in.appFocusLost());
        EXPECT_FALSE(in.appFocused());
        EXPECT_FALSE(in.getKey(Key::W));
        ASSERT_EQ(in.touchCount(), 1);
        EXPECT_EQ(in.touch(0).phase, TouchPhase::Canceled);
        // Losing the window's focus alone does not count as being in the background; both
        // lifecycle events do.
        EXPECT_EQ(in.inBackground(), c.background);
        // Compared as a string, since comparing the two character pointers would not compare the
        // text.
        EXPECT_EQ(in.appEvent(AppLifecycle::DidEnterBackground), c.name == std::string("did enter background"));

        in.beginFrame();
        EXPECT_FALSE(in.appEvent(AppLifecycle::DidEnterBackground)) << "an event reads for its own frame only";
        // Coming to the foreground restores the focus in all three cases, even the one that lost
        // it through the window.
        tr.appLifecycle(in, AppLifecycle::DidEnterForeground);
        EXPECT_TRUE(in.appFocused());
        EXPECT_FALSE(in.inBackground());
        EXPECT_FALSE(in.appFocusLost());
    }
}

TEST_F(TranslatorFixture, LowMemoryAndTerminatingAreReportedWithoutTouchingTheFocus) {
    t.key(input, Key::W, true);
    nextFrame();
    t.appLifecycle(input, AppLifecycle::LowMemory);
    EXPECT_TRUE(input.appEvent(AppLifecycle::LowMemory));
    EXPECT_FALSE(input.appEvent(AppLifecycle::Terminating));
    EXPECT_TRUE(input.appFocused());
    EXPECT_TRUE(input.getKey(Key::W)) << "a warning about memory lets go of nothing";
    // The memory warning ends with its frame, so the next check finds only the terminating event.
    nextFrame();
    t.appLifecycle(input, AppLifecycle::Terminating);
    EXPECT_TRUE(input.appEvent(AppLifecycle::Terminating));
    EXPECT_FALSE(input.appEvent(AppLifecycle::LowMemory));
}

}  // namespace
