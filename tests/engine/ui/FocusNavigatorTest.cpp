/*
 * Drives keyboard and gamepad focus through real frames: a test places buttons on a canvas, feeds
 * key events into a frame, then reads which selectable holds the focus and how often buttons were
 * pressed, released or clicked. The table cases share one body and differ in layout, key sequence
 * and expected name. The other tests cover confirming, pages lying over a menu, keys withheld from
 * the game, canvases with a joystick, and pointer input. A first arrow press only reveals the
 * focus, so a sequence starts with one key that moves nothing.
 */
#include "engine/ui/FocusNavigator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Button;
using engine::Key;
using testing_support::UiFixture;

// Buttons on a canvas over the 1280 x 800 reference screen, so canvas units
// are pixels from the centre.
struct Nav : ::testing::Test, UiFixture {
    engine::Canvas& root = canvas();
    // Keyed by button name. Reading a name with [] inserts a zero entry, so clicks.empty() says
    // "nothing clicked" only as long as no test has looked a name up before.
    std::map<std::string, int> clicks, downs, ups;

    Button& button(const char* name, engine::Component& parent, glm::vec2 at, glm::vec2 size = {120, 60}) {
        auto& b = image(name, parent, size, at).gameObject().addComponent<Button>();
        // The listener keeps the bare pointer, so name must outlive the button; the tests pass
        // string literals.
        b.onClick.addListener([this, name] { ++clicks[name]; });
        b.onPointerDown.addListener([this, name] { ++downs[name]; });
        b.onPointerUp.addListener([this, name] { ++ups[name]; });
        return b;
    }
    void tap(Key k) {
        // Both edges go into one frame, so a tap is a complete stroke; hold() sends one edge and
        // leaves the key in that state over the following frames.
        frame([k](engine::Input& in) { in.keyEvent(k, true); in.keyEvent(k, false); });
    }
    void hold(Key k, bool down) {
        frame([k, down](engine::Input& in) { in.keyEvent(k, down); });
    }
    std::string focusedName() {
        // focused() gives null while no focus is shown, so it is checked before the object is
        // asked for its name.
        engine::Selectable* s = display.ui().focus().focused();
        return s ? s->gameObject().name() : "";
    }
};

// A pause page's row of three over a row of two, as the level lays it out.
void pauseLayout(Nav& t) {
    t.button("Resume", t.root, {-260, -120});
    t.button("Restart", t.root, {0, -120});
    t.button("Home", t.root, {260, -120});
    // The lower row is offset on purpose. From Restart at x 0, Mode's centre is 90 across and 130
    // down, while Sound's is 170 across. From Home at x 260, Mode is 170 across for the same 130
    // down, which is the case outside the cone.
    t.button("Sound", t.root, {-170, -250}, {90, 90});
    t.button("Mode", t.root, {90, -250}, {340, 80});
}
// A column, as a menu lists its entries.
void columnLayout(Nav& t) {
    t.button("Play", t.root, {0, 150});
    t.button("Garage", t.root, {0, 0});
    t.button("Quit", t.root, {0, -150});
}

// One row of the table. As the first key only shows the focus, n keys make at most n - 1 moves:
// three presses of RightArrow on the pause page go Resume, Restart, Home.
struct NavCase {
    const char* name;
    void (*layout)(Nav&);
    std::vector<Key> keys;
    const char* focused;
};

class NavTable : public Nav, public ::testing::WithParamInterface<NavCase> {};

TEST_P(NavTable, ArrowsMoveTheFocusToTheNearestButtonThatWay) {
    const NavCase& c = GetParam();
    c.layout(*this);
    frame();
    for (Key k : c.keys) tap(k);
    EXPECT_EQ(focusedName(), c.focused);
}

// The lambda at the end turns each case's name into the test's name, so names must be unique and
// hold only letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Layouts, NavTable,
    ::testing::Values(
        NavCase{"FirstPressOnlyShowsTheTopLeft", pauseLayout, {Key::RightArrow}, "Resume"},
        NavCase{"RightAlongTheRow", pauseLayout, {Key::RightArrow, Key::RightArrow, Key::RightArrow}, "Home"},
        NavCase{"PastTheEndStays", pauseLayout, {Key::DownArrow, Key::RightArrow, Key::RightArrow, Key::RightArrow}, "Home"},
        NavCase{"DownIntoTheConeBelow", pauseLayout, {Key::DownArrow, Key::RightArrow, Key::DownArrow}, "Mode"},
        NavCase{"DownOutsideAnyConeTakesTheNearestBelow", pauseLayout,
                {Key::DownArrow, Key::RightArrow, Key::RightArrow, Key::DownArrow}, "Mode"},
        NavCase{"UpAndLeftBack", pauseLayout, {Key::DownArrow, Key::DownArrow, Key::RightArrow, Key::UpArrow, Key::LeftArrow},
                "Resume"},
        NavCase{"DownAColumn", columnLayout, {Key::DownArrow, Key::DownArrow, Key::DownArrow}, "Quit"},
        NavCase{"SidewaysInAColumnStays", columnLayout, {Key::UpArrow, Key::LeftArrow, Key::RightArrow}, "Play"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Nav, ReturnPressesTheFocusedButtonDownOnThePressAndClicksOnTheRelease) {
    pauseLayout(*this);
    tap(Key::Return);
    EXPECT_EQ(focusedName(), "Resume") << "an unseen focus is shown first, not pressed";
    EXPECT_TRUE(clicks.empty());
    tap(Key::RightArrow);
    hold(Key::Return, true);
    EXPECT_EQ(downs["Restart"], 1);
    EXPECT_EQ(clicks["Restart"], 0);
    // Kept across the release below, so that the same button can be checked for leaving its
    // pressed state.
    auto* restart = display.ui().focus().focused();
    ASSERT_NE(restart, nullptr);
    EXPECT_TRUE(restart->isPressed());
    tap(Key::RightArrow);
    EXPECT_EQ(focusedName(), "Restart") << "the focus waits for the confirm key to come up";
    hold(Key::Return, false);
    EXPECT_EQ(ups["Restart"], 1);
    EXPECT_EQ(clicks["Restart"], 1);
    EXPECT_FALSE(restart->isPressed());

    // The gamepad's bottom button confirms too, and a tap within one frame is a whole click.
    frame([](engine::Input& in) {
        in.keyEvent(Key::GamepadSouth, true);
        in.keyEvent(Key::GamepadSouth, false);
    });
    EXPECT_EQ(clicks["Restart"], 2);
}

TEST_F(Nav, AButtonThatGoesAwayWhileHeldLetsGoWithoutAClick) {
    Button& b = button("Only", root, {0, 0});
    tap(Key::DownArrow);
    hold(Key::Return, true);
    b.gameObject().setActive(false);
    // A frame passes with the button off and Return still down, so the key-up that follows comes
    // when the pressed button is already gone.
    frame();
    hold(Key::Return, false);
    EXPECT_EQ(downs["Only"], 1);
    EXPECT_EQ(clicks["Only"], 0);
}

TEST_F(Nav, AnInteractableOffButtonIsSkipped) {
    columnLayout(*this);
    frame();
    root.transform().find("Garage")->gameObject().getComponent<Button>()->interactable = false;
    tap(Key::DownArrow);
    // The first tap showed Play; this one would stop at Garage, 150 units down, were it
    // interactable, and goes on to Quit at 300.
    tap(Key::DownArrow);
    EXPECT_EQ(focusedName(), "Quit");
}

TEST_F(Nav, APageOnTopTakesTheFocusFromWhatLiesBelow) {
    columnLayout(*this);
    // A page over the menu on the same canvas, and a canvas above with no buttons.
    auto& page = image("Page", root, {1280, 800});
    button("Ok", page, {0, -100});
    auto& banner = canvas("Banner");
    // Sorts above the page but has nothing to focus, so it must not keep the focus from Ok beneath
    // it.
    banner.sortOrder = 5;
    image("Strip", banner, {1280, 80}, {0, 360});
    tap(Key::UpArrow);
    EXPECT_EQ(focusedName(), "Ok");
    tap(Key::UpArrow);
    EXPECT_EQ(focusedName(), "Ok") << "the menu's buttons are under the page";
    page.gameObject().setActive(false);
    // No key is sent: the frame alone has to move the focus from the hidden Ok to Play.
    frame();
    EXPECT_EQ(focusedName(), "Play") << "the focus comes back on what shows now";
}

TEST_F(Nav, TheKeysItUsesAreTakenFromTheGameAndThoseItDoesNotAreLeft) {
    columnLayout(*this);
    frame([](engine::Input& in) { in.keyEvent(Key::DownArrow, true); });
    // The arrow is still physically down, yet the held state, the press edge and the axis all read
    // as if it were up.
    EXPECT_FALSE(engine.input().getKey(Key::DownArrow));
    EXPECT_FALSE(engine.input().getKeyDown(Key::DownArrow));
    EXPECT_EQ(engine.input().getAxisRaw("Vertical"), 0.0f);
    hold(Key::DownArrow, false);
    // The release is withheld too; otherwise the game would see a key come up that it never saw go
    // down.
    EXPECT_FALSE(engine.input().getKeyUp(Key::DownArrow));
    // The gamepad's confirm also holds the machine gun's key: both are taken.
    frame([](engine::Input& in) { in.keyEvent(Key::GamepadSouth, true); in.keyEvent(Key::LeftControl, true); });
    EXPECT_FALSE(engine.input().getButton("Fire1"));
    EXPECT_EQ(downs["Play"], 1);
    frame([](engine::Input& in) { in.keyEvent(Key::GamepadSouth, false); in.keyEvent(Key::LeftControl, false); });
    EXPECT_EQ(clicks["Play"], 1);
    // Space neither moves nor confirms the focus, so its press edge still reaches the game.
    frame([](engine::Input& in) { in.keyEvent(Key::Space, true); });
    EXPECT_TRUE(engine.input().getKeyDown(Key::Space));
}

TEST_F(Nav, ACanvasWithAJoystickIsLeftToSteerAndOneCanOptOut) {
    auto& pad = image("Pad", root, {240, 240}, {-500, -250});
    pad.gameObject().addComponent<engine::Joystick>();
    button("Fire", root, {500, -250});
    frame([](engine::Input& in) { in.keyEvent(Key::UpArrow, true); in.keyEvent(Key::Return, true); });
    EXPECT_EQ(focusedName(), "");
    EXPECT_EQ(engine.input().getAxisRaw("Vertical"), 1.0f) << "the arrows steer";
    EXPECT_TRUE(engine.input().getKeyDown(Key::Return));
    EXPECT_TRUE(clicks.empty());
    // Both keys come up before the next part, so that the taps there are fresh presses.
    hold(Key::UpArrow, false);
    hold(Key::Return, false);

    // With the joystick off, the canvas flag is the only thing left to hold the focus back, so the
    // two causes are tested apart.
    pad.gameObject().setActive(false);
    root.keyboardNavigation = false;
    tap(Key::UpArrow);
    EXPECT_EQ(focusedName(), "");
    root.keyboardNavigation = true;
    tap(Key::UpArrow);
    EXPECT_EQ(focusedName(), "Fire");
}

TEST_F(Nav, APointerPressHidesTheFocusAndTheFrameShowsOnlyWithIt) {
    Button& play = button("Play", root, {0, 150});
    button("Quit", root, {0, -150});
    frame();
    // The vertex count without a focus is the baseline; comparing against it avoids fixing how
    // many vertices the focus frame takes.
    const size_t plain = display.render().lastFrame().overlayVertices.size();
    tap(Key::DownArrow);
    EXPECT_TRUE(play.isFocused());
    EXPECT_EQ(play.target()->tint(), play.focusedColor);
    EXPECT_GT(display.render().lastFrame().overlayVertices.size(), plain) << "a frame round the focus";
    frame([](engine::Input& in) {
        // A corner of the screen, clear of both buttons: a press that hits nothing still hides the
        // focus.
        in.pointerMove({10, 10});
        in.pointerButton(0, true);
    });
    EXPECT_EQ(focusedName(), "");
    EXPECT_FALSE(play.isFocused());
    EXPECT_EQ(display.render().lastFrame().overlayVertices.size(), plain);
    EXPECT_EQ(play.target()->tint(), play.normalColor);
}

}  // namespace
