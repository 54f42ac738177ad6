/*
 * Drives Input by hand the way a platform backend would: beginFrame opens a frame, events are fed
 * in, then the queries are read. Held keys, buttons and the pointer position carry over from frame
 * to frame, while edges, movement and scrolling last until the next beginFrame. Touches step
 * through phases and leave the list after their last one has been readable for a frame. Named axes
 * and buttons combine keys, mouse and the widget values set through virtualInput, and a log sink
 * captures complaints about bad names and sizes.
 */
#include "engine/input/Input.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    // The log outlives each test, so SetUp and TearDown pair up; a sink left behind would go on
    // collecting lines from later tests.
    void SetUp() override { Log::addSink(sink); }
    void TearDown() override { Log::removeSink(sink); }

    std::shared_ptr<MemoryLogSink> sink = std::make_shared<MemoryLogSink>();
    Input input;
};

TEST_F(InputTest, KeyEdgesFollowTheKeyAcrossFrames) {
    enum Event { Down, Up };
    struct Frame {
        std::vector<Event> events;
        bool held, down, up;
    };
    // The rows run on one Input, so each starts from the state the row before left. "held" is the
    // state after the last event, while "down" and "up" tell whether such an edge happened during
    // the frame. In the last row the key starts held, goes up and down again, and all three are
    // true.
    const Frame frames[] = {
        {{Down}, true, true, false},
        {{}, true, false, false},
        {{Down}, true, false, false},  // auto-repeat while held: no new edge
        {{Up}, false, false, true},
        {{}, false, false, false},
        {{Down, Up}, false, true, true},  // a tap shorter than a frame is still seen
        {{}, false, false, false},
        {{Down}, true, true, false},
        {{Up, Down}, true, true, true},
    };
    int number = 0;
    for (const Frame& frame : frames) {
        input.beginFrame();
        for (Event event : frame.events) input.keyEvent(Key::Space, event == Down);
        ++number;
        EXPECT_EQ(input.getKey(Key::Space), frame.held) << "frame " << number;
        EXPECT_EQ(input.getKeyDown(Key::Space), frame.down) << "frame " << number;
        EXPECT_EQ(input.getKeyUp(Key::Space), frame.up) << "frame " << number;
        EXPECT_FALSE(input.getKey(Key::Return) || input.getKeyDown(Key::Return)) << "frame " << number;
    }
}

TEST_F(InputTest, BackKeyIsEscapeGoingDownThisFrame) {
    input.beginFrame();
    input.keyEvent(Key::Escape, true);
    EXPECT_TRUE(input.backKeyDown());
    input.beginFrame();
    // beginFrame clears the edge but not the held state, so a long press counts as one press of
    // the back key.
    EXPECT_FALSE(input.backKeyDown());
    EXPECT_TRUE(input.getKey(Key::Escape));
}

TEST_F(InputTest, MouseAxesAreThisFramesPointerMovementTimesATenth) {
    input.beginFrame();
    input.pointerMove({100.0f, 200.0f});
    // The first position only places the pointer.
    EXPECT_EQ(input.getAxis("Mouse X"), 0.0f);
    EXPECT_EQ(input.mousePosition(), glm::vec2(100.0f, 200.0f));

    input.beginFrame();
    input.pointerMove({110.0f, 195.0f});
    input.pointerMove({130.0f, 190.0f});
    // Moves within a frame add up: 10 + 20 = 30 across gives 3.0, and -5 - 5 = -10 gives -1.0 for
    // Y.
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Mouse Y"), -1.0f);
    EXPECT_EQ(input.mousePosition(), glm::vec2(130.0f, 190.0f));

    input.beginFrame();
    EXPECT_EQ(input.getAxis("Mouse X"), 0.0f);
    EXPECT_EQ(input.getAxis("Mouse Y"), 0.0f);
    // Only the movement is reset by a new frame; the position stays where the pointer was last
    // seen.
    EXPECT_EQ(input.mousePosition(), glm::vec2(130.0f, 190.0f));
}

TEST_F(InputTest, MouseButtonEdgesAndOutOfRangeButtons) {
    input.beginFrame();
    input.pointerButton(1, true);
    // Out-of-range buttons are ignored when they come in and read as false when asked for,
    // negative numbers included, so callers need no check of their own.
    input.pointerButton(7, true);
    EXPECT_TRUE(input.getMouseButton(1));
    EXPECT_TRUE(input.getMouseButtonDown(1));
    EXPECT_FALSE(input.getMouseButton(0));
    EXPECT_FALSE(input.getMouseButton(7));
    EXPECT_FALSE(input.getMouseButtonDown(-1));

    input.beginFrame();
    EXPECT_TRUE(input.getMouseButton(1));
    EXPECT_FALSE(input.getMouseButtonDown(1));
    input.pointerButton(1, false);
    // A release shows at once in the same frame: the held state drops and the up edge is set, with
    // no beginFrame between.
    EXPECT_FALSE(input.getMouseButton(1));
    EXPECT_TRUE(input.getMouseButtonUp(1));

    input.beginFrame();
    EXPECT_FALSE(input.getMouseButtonUp(1));
}

TEST_F(InputTest, ScrollWheelAddsUpWithinAFrameOnly) {
    input.beginFrame();
    input.scroll(1.0f);
    input.scroll(2.0f);
    EXPECT_FLOAT_EQ(input.mouseScrollDelta(), 3.0f);
    // The axis is a tenth of the notches: 1 + 2 = 3 gives 0.3.
    EXPECT_FLOAT_EQ(input.getAxis("Mouse ScrollWheel"), 0.3f);
    input.beginFrame();
    EXPECT_EQ(input.mouseScrollDelta(), 0.0f);
    EXPECT_EQ(input.getAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(InputTest, Fire1IsLeftMouseOrLeftControl) {
    struct Case {
        const char* label;
        bool isKey;
        Key key;
        int button;
        bool fires;
    };
    // isKey picks the column that counts, so Key::A in the mouse rows and button 0 in the key rows
    // are just fillers.
    const Case cases[] = {
        {"left mouse", false, Key::A, 0, true},
        {"LeftControl", true, Key::LeftControl, 0, true},
        {"right mouse", false, Key::A, 1, false},
        {"RightControl", true, Key::RightControl, 0, false},
    };
    for (const Case& c : cases) {
        // A new Input for each row, so that a button held in one case cannot fire in the next.
        Input fresh;
        auto press = [&](bool down) {
            if (c.isKey) {
                fresh.keyEvent(c.key, down);
            } else {
                fresh.pointerButton(c.button, down);
            }
        };
        fresh.beginFrame();
        press(true);
        EXPECT_EQ(fresh.getButton("Fire1"), c.fires) << c.label;
        EXPECT_EQ(fresh.getButtonDown("Fire1"), c.fires) << c.label;
        fresh.beginFrame();
        // The second frame brings no event: the hold lasts and the down edge is gone.
        EXPECT_EQ(fresh.getButton("Fire1"), c.fires) << c.label;
        EXPECT_FALSE(fresh.getButtonDown("Fire1")) << c.label;
        press(false);
        EXPECT_FALSE(fresh.getButton("Fire1")) << c.label;
        EXPECT_EQ(fresh.getButtonUp("Fire1"), c.fires) << c.label;
    }
}

TEST_F(InputTest, UnknownAxisOrButtonIsLoggedOnceByNameAndReadsNothing) {
    input.beginFrame();
    // With a key and the left button held, the zeros below come from the unknown names and not
    // from idle input.
    input.keyEvent(Key::D, true);
    input.pointerButton(0, true);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(input.getAxis("Horizontl"), 0.0f);
        EXPECT_EQ(input.getAxisRaw("Horizontl"), 0.0f);
        EXPECT_FALSE(input.getButton("Fire2"));
        EXPECT_FALSE(input.getButtonDown("Fire2"));
        EXPECT_FALSE(input.getButtonUp("Fire2"));
    }
    EXPECT_EQ(input.getAxis("Mouse Z"), 0.0f);

    // Six reads of this axis, through getAxis and getAxisRaw together, leave one line, and so do
    // the nine of "Fire2". Each wrong name still gets a line of its own, so a second typing error
    // is not hidden by the first.
    EXPECT_EQ(sink->count("Horizontl"), 1u);
    EXPECT_EQ(sink->count("Fire2"), 1u);
    EXPECT_EQ(sink->count("Mouse Z"), 1u);
    EXPECT_TRUE(sink->contains(LogLevel::Error, "unknown axis \"Horizontl\""));
    EXPECT_TRUE(sink->contains(LogLevel::Error, "unknown button \"Fire2\""));
}

TEST_F(InputTest, KnownAndWidgetAxesAreNotReportedAsUnknown) {
    // Giving an axis a widget value is enough to make its name known; "Throttle" then reads
    // without a complaint.
    input.virtualInput().setAxis("Throttle", 0.5f);
    for (const char* name : {"Mouse X", "Mouse Y", "Mouse ScrollWheel", "Horizontal", "Vertical", "VSlider"}) {
        EXPECT_EQ(input.getAxis(name), 0.0f) << name;
    }
    EXPECT_EQ(input.getAxis("Throttle"), 0.5f);
    EXPECT_FALSE(input.getButton("Fire1"));
    // Covers the reads above as a whole: a known name at rest gives zero without logging.
    EXPECT_TRUE(sink->lines().empty());
}

TEST_F(InputTest, JoystickAxesComeFromTheWidgetOrElseFromKeys) {
    struct Case {
        const char* axis;
        std::vector<Key> held;
        float widget;
        float expected;
    };
    // A widget value other than zero wins over the keys, as with D held and -0.5. At zero the keys
    // decide: opposite ones cancel, -1 + 1 = 0, and two for the same direction still give 1, not
    // 2. "VSlider" has no keys, so W and D leave it at 0.
    const Case cases[] = {
        {"Horizontal", {}, 0.0f, 0.0f},
        {"Horizontal", {Key::D}, 0.0f, 1.0f},
        {"Horizontal", {Key::RightArrow}, 0.0f, 1.0f},
        {"Horizontal", {Key::A}, 0.0f, -1.0f},
        {"Horizontal", {Key::LeftArrow}, 0.0f, -1.0f},
        {"Horizontal", {Key::A, Key::D}, 0.0f, 0.0f},
        {"Horizontal", {Key::LeftArrow, Key::D}, 0.0f, 0.0f},
        {"Horizontal", {Key::D, Key::RightArrow}, 0.0f, 1.0f},
        {"Horizontal", {Key::D}, -0.5f, -0.5f},
        {"Horizontal", {}, 0.3f, 0.3f},
        {"Horizontal", {Key::W, Key::UpArrow}, 0.0f, 0.0f},
        {"Vertical", {Key::W}, 0.0f, 1.0f},
        {"Vertical", {Key::UpArrow}, 0.0f, 1.0f},
        {"Vertical", {Key::S}, 0.0f, -1.0f},
        {"Vertical", {Key::DownArrow}, 0.0f, -1.0f},
        {"Vertical", {Key::W, Key::S}, 0.0f, 0.0f},
        {"Vertical", {Key::S}, 0.8f, 0.8f},
        {"Vertical", {Key::D, Key::RightArrow}, 0.0f, 0.0f},
        {"VSlider", {Key::W, Key::D}, 0.0f, 0.0f},
        {"VSlider", {}, -0.25f, -0.25f},
    };
    for (const Case& c : cases) {
        Input fresh;
        fresh.virtualInput().setAxis(c.axis, c.widget);
        // No beginFrame is needed here, since the axes read held keys and not edges.
        for (Key key : c.held) fresh.keyEvent(key, true);
        EXPECT_EQ(fresh.getAxis(c.axis), c.expected)
            << c.axis << " widget " << c.widget << " with " << c.held.size() << " keys";
        EXPECT_EQ(fresh.getAxisRaw(c.axis), c.expected) << c.axis;
    }
}

TEST_F(InputTest, TouchGoesThroughItsPhasesAndIsGoneTheFrameAfterItEnds) {
    input.beginFrame();
    input.touchBegin(4, {100.0f, 200.0f});
    ASSERT_EQ(input.touchCount(), 1);
    // The argument of touch() is a place in the list, while 4 is the id the device gave the
    // finger.
    EXPECT_EQ(input.touch(0).fingerId, 4);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.touch(0).position, glm::vec2(100.0f, 200.0f));
    EXPECT_EQ(input.touch(0).deltaPosition, glm::vec2(0.0f));

    input.beginFrame();
    input.touchMove(4, {100.0f, 200.0f});  // devices repeat moves without moving
    ASSERT_EQ(input.touchCount(), 1);
    // A move to the same position does not count as movement, so the phase is not Moved.
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);

    input.beginFrame();
    input.touchMove(4, {120.0f, 200.0f});
    input.touchMove(4, {125.0f, 190.0f});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    // The delta runs from where the finger was when the frame began, over both moves: 125 - 100 =
    // 25 and 190 - 200 = -10.
    EXPECT_EQ(input.touch(0).deltaPosition, glm::vec2(25.0f, -10.0f));
    EXPECT_EQ(input.touch(0).position, glm::vec2(125.0f, 190.0f));

    input.beginFrame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.touch(0).deltaPosition, glm::vec2(0.0f));
    input.touchEnd(4, {125.0f, 190.0f});
    // An ended touch stays in the list for the rest of this frame, so game code can see the Ended
    // phase; the next beginFrame drops it.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);

    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, TouchShorterThanAFrameReadsBeganThenEnded) {
    struct Case {
        bool cancel;
        TouchPhase last;
    };
    for (const Case c : {Case{false, TouchPhase::Ended}, Case{true, TouchPhase::Canceled}}) {
        Input fresh;
        fresh.beginFrame();
        fresh.touchBegin(0, {10.0f, 10.0f});
        fresh.touchMove(0, {14.0f, 13.0f});
        if (c.cancel) {
            fresh.touchCancel(0);
        } else {
            fresh.touchEnd(0, {14.0f, 13.0f});
        }
        fresh.touchMove(0, {50.0f, 50.0f});  // finger is up: ignored
        ASSERT_EQ(fresh.touchCount(), 1);
        // One touch shows one phase per frame, so the end is held back until the next frame and
        // the beginning is not lost.
        EXPECT_EQ(fresh.touch(0).phase, TouchPhase::Began);
        EXPECT_EQ(fresh.touch(0).position, glm::vec2(14.0f, 13.0f));
        // Measured from where the touch began: (14,13) - (10,10) = (4,3).
        EXPECT_EQ(fresh.touch(0).deltaPosition, glm::vec2(4.0f, 3.0f));

        fresh.beginFrame();
        ASSERT_EQ(fresh.touchCount(), 1);
        EXPECT_EQ(fresh.touch(0).phase, c.last);
        EXPECT_EQ(fresh.touch(0).deltaPosition, glm::vec2(0.0f));

        fresh.beginFrame();
        // Such a short touch is thus listed for two frames, Began and then its last phase.
        EXPECT_EQ(fresh.touchCount(), 0);
    }
}

TEST_F(InputTest, SeveralFingersKeepTheirOrderAndIds) {
    input.beginFrame();
    input.touchBegin(0, {1.0f, 1.0f});
    input.touchBegin(1, {2.0f, 2.0f});
    // A move for an unknown id is dropped and does not start a touch, so the count stays at two.
    input.touchMove(9, {3.0f, 3.0f});  // no such finger
    ASSERT_EQ(input.touchCount(), 2);

    input.beginFrame();
    // The canceled touch keeps place 0 for this frame. After the next beginFrame finger 1 moves
    // from place 1 to 0, so a finger has to be followed by its id and not by its place.
    input.touchCancel(0);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(input.touch(1).fingerId, 1);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Stationary);

    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, 1);
    // Unlike mouse buttons, a touch index out of range throws, so callers must stay below
    // touchCount().
    EXPECT_THROW(input.touch(1), std::out_of_range);
    EXPECT_THROW(input.touch(-1), std::out_of_range);
}

TEST_F(InputTest, BeginForAFingerAlreadyDownCancelsTheOldTouch) {
    input.beginFrame();
    input.touchBegin(2, {1.0f, 1.0f});
    input.beginFrame();
    input.touchBegin(2, {50.0f, 60.0f});
    // For this frame two touches share id 2: the old one, closed as canceled, and the new one
    // after it. Without the cancel, code following the first touch would never see it end.
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Began);

    input.touchMove(2, {55.0f, 60.0f});  // moves the new touch, not the canceled one
    EXPECT_EQ(input.touch(0).position, glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(input.touch(1).position, glm::vec2(55.0f, 60.0f));

    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, ScreenSizeIgnoresNonPositiveSizes) {
    // The size is zero until the first valid one is set, so code dividing by it has to allow for
    // that.
    EXPECT_EQ(input.screenSize(), glm::ivec2(0, 0));
    input.setScreenSize(1280, 800);
    EXPECT_EQ(input.screenSize(), glm::ivec2(1280, 800));
    // A size is taken as a whole or not at all: the valid 800 is not stored either, and the last
    // good size stays.
    input.setScreenSize(0, 800);
    EXPECT_EQ(input.screenSize(), glm::ivec2(1280, 800));
    EXPECT_TRUE(sink->contains(LogLevel::Warning, "0x800"));
}

}  // namespace
}  // namespace engine
