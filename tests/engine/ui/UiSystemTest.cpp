/*
 * Checks how the UI finds the element under a pointer and turns presses, releases and touches into
 * button events, along with when it lays out and when it plans font atlases. Elements are built at
 * known pixel places, input is queued for a frame, and the results are read from counters or
 * direct raycasts. The counters are shared by the buttons of a test, so they tell how many events
 * came but not from which button.
 */
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Button;
using testing_support::UiFixture;

// A canvas on the 1280 x 800 reference screen, so units are pixels and the
// centre is (640, 400).
struct HitFixture : ::testing::Test, UiFixture {
    engine::Canvas& root = canvas();
    int clicks = 0, downs = 0, ups = 0;

    Button& button(const char* name, engine::Component& parent, glm::vec2 size, glm::vec2 at) {
        auto& b = image(name, parent, size, at).gameObject().addComponent<Button>();
        b.onClick.addListener([this] { ++clicks; });
        b.onPointerDown.addListener([this] { ++downs; });
        b.onPointerUp.addListener([this] { ++ups; });
        return b;
    }
    // The mouse pressed (down) or released at a point, in one frame.
    void mouse(glm::vec2 p, bool down) {
        // Moving comes before the button change in the same frame, so the press or release is
        // judged at the new point.
        frame([=](engine::Input& in) {
            in.pointerMove(p);
            in.pointerButton(0, down);
        });
    }
};

TEST_F(HitFixture, TheTopmostElementUnderThePointerIsHitFirst) {
    auto& back = image("Back", root, {400, 400});
    auto& front = image("Front", root, {100, 100}, {50, 0});
    auto& overlay = image("Overlay", root, {1000, 1000});
    // It is created last and so drawn over the other two, yet it must not appear among the hits.
    overlay.raycastTarget = false;
    frame();
    // At x 690 both pictures are under the pointer: the front one spans 640 to 740 and the back
    // one 440 to 840.
    auto hits = display.ui().raycastAll({690, 400});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], &front) << "drawn later, so on top";
    EXPECT_EQ(hits[1], &back);
    EXPECT_EQ(display.ui().raycast({500, 400}), &back);
    EXPECT_EQ(display.ui().raycast({100, 100}), nullptr) << "the overlay lets the pointer through";

    front.gameObject().setActive(false);
    EXPECT_EQ(display.ui().raycast({690, 400}), &back);
    auto& later = canvas("Popup");
    // A canvas made later would otherwise be expected on top; the negative order puts it below the
    // first one, whose order is left at its default.
    later.sortOrder = -1;
    auto& under = image("Under", later, {2000, 2000});
    EXPECT_EQ(display.ui().raycast({690, 400}), &back) << "a canvas of lower sort order lies below";
    later.sortOrder = 1;
    EXPECT_EQ(display.ui().raycast({690, 400}), &under);
}

TEST_F(HitFixture, LaysOutOnceAFrameAndBeforeInputOnlyWhenTheScreenChanged) {
    auto& corner = button("Corner", root, {100, 100}, {0, 0});
    auto* rt = corner.getComponent<engine::RectTransform>();
    // Both anchors sit in the top right corner, so the button follows that corner when the screen
    // changes size.
    rt->setAnchors({1, 1}, {1, 1});
    rt->setAnchoredPosition({-50, -50});
    frame();
    const uint64_t before = display.ui().layoutPasses();
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(display.ui().layoutPasses(), before + 3);

    // Half the screen: the canvas halves its scale, and a press in the same
    // frame finds the button where it now stands.
    frame([](engine::Input& in) {
        in.setScreenSize(640, 400);
        // At half scale the button covers x 590 to 640 and y 350 to 400, so this is its centre. In
        // the old layout it began at x 1180, and the press would have missed.
        in.pointerMove({615, 375});
        in.pointerButton(0, true);
    });
    EXPECT_EQ(downs, 1);
    // The resized frame adds two passes to the three before it: one ahead of the input and the
    // usual one.
    EXPECT_EQ(display.ui().layoutPasses(), before + 5);
    EXPECT_TRUE(testing_support::UiFixture::screenRect(*rt).contains({615, 375}));
}

TEST(UiSystemScenes, ALoadedSceneHasTheAtlasesOfItsHiddenPagesPlanned) {
    if (!engine::Font::defaultFont()) GTEST_SKIP() << "no UI font on this machine";
    // Sizes no other test uses, as the default font's atlases live on.
    constexpr float kShown = 51, kHidden = 53;
    auto font = engine::Font::defaultFont();
    // Another test that used these sizes would leave its atlases in the shared font and make the
    // later checks pass for nothing, so the test stops here.
    ASSERT_FALSE(font->hasAtlas(kShown));
    ASSERT_FALSE(font->hasAtlas(kHidden));
    UiFixture ui;
    ui.engine.registerScene("Pages", [&](engine::Engine&) {
        engine::Canvas& root = ui.canvas();
        ui.element("Title", root, {600, 100}).gameObject().addComponent<engine::Text>("Ready").fontSize = kShown;
        auto& page = ui.element("WinPage", root, {600, 400});
        ui.element("WinTitle", page, {600, 100}).gameObject().addComponent<engine::Text>("Won!").fontSize = kHidden;
        // The page is hidden while the scene is still being built, so its title is inactive by the
        // time loading ends.
        page.gameObject().setActive(false);
    });
    ASSERT_TRUE(ui.engine.loadSceneNow("Pages"));
    // Checked before any frame has run, so the loading itself must have planned both sizes.
    EXPECT_TRUE(font->hasAtlas(kShown));
    EXPECT_TRUE(font->hasAtlas(kHidden)) << "planned before the page shows";
    ui.frame();
    EXPECT_FALSE(font->atlas(kHidden).texture->hasPixels()) << "planned, and headless: never drawn";
}

TEST_F(HitFixture, TurnedAndScaledElementsAreHitWhereTheyAreDrawn) {
    auto& bar = image("Bar", root, {200, 20});
    // Turned about its centre, the bar covers x 630 to 650 and y 300 to 500. The first point below
    // is hit only when upright, the second only when flat.
    bar.transform().setLocalEulerAngles({0, 0, 90});  // now upright
    frame();
    EXPECT_EQ(display.ui().raycast({640, 480}), &bar);
    EXPECT_EQ(display.ui().raycast({720, 400}), nullptr);
    // A zero scale leaves no area to hit, even at the very centre, and the raycast must cope with
    // a transform that cannot be inverted.
    bar.transform().setLocalScale({0, 0, 1});  // a popup before it grows
    EXPECT_EQ(display.ui().raycast({640, 400}), nullptr);
}

TEST_F(HitFixture, AClickNeedsTheReleaseOverTheSameButton) {
    auto& b = button("Play", root, {200, 100}, {0, 0});
    auto& label = element("Label", b, {200, 100}).gameObject().addComponent<engine::Text>("Play");
    (void)label;
    button("Other", root, {200, 100}, {400, 0});

    mouse({640, 400}, true);
    EXPECT_EQ(downs, 1) << "the label on top hands the press to its button";
    EXPECT_TRUE(b.isPressed());
    frame();
    EXPECT_EQ(b.target()->tint(), b.pressedColor);
    mouse({640, 400}, false);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 1);
    frame();
    EXPECT_EQ(b.target()->tint(), b.normalColor);

    // Pressed here, released over the other button: no click anywhere.
    mouse({640, 400}, true);
    // The other button covers x 940 to 1140, so the release does land on a button. The one that
    // was pressed still gets its release, which is why ups rises while clicks stays.
    mouse({1040, 400}, false);
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitFixture, FingersPressButtonsEachOnTheirOwn) {
    button("Fire", root, {200, 200}, {-400, 0});
    button("Missile", root, {200, 200}, {400, 0});
    frame([](engine::Input& in) {
        in.touchBegin(0, {240, 400});
        in.touchBegin(1, {1040, 400});
    });
    // Two presses in one frame are both kept, each under its own finger.
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(display.ui().activePresses(), 2);
    frame([](engine::Input& in) { in.touchEnd(1, {1040, 400}); });
    EXPECT_EQ(clicks, 1);
    frame([](engine::Input& in) { in.touchCancel(0); });
    // One release comes from the ended touch and one from the canceled touch; only the first also
    // clicked.
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(clicks, 1) << "a canceled touch does not click";
    // While a finger is down, the mouse (which on a phone is that finger) is ignored.
    frame([](engine::Input& in) {
        // This finger lands clear of both buttons, so a further count in downs could only come
        // from the mouse press on the second one.
        in.touchBegin(2, {100, 100});
        in.pointerMove({1040, 400});
        in.pointerButton(0, true);
    });
    EXPECT_EQ(downs, 2);
}

TEST_F(HitFixture, APictureWithoutAHandlerBlocksWhatLiesBelow) {
    button("Under", root, {400, 400}, {0, 0});
    // The cover is a sibling of the button, not its child like the label in the click test, so
    // there is no button above it to hand the press to.
    image("Cover", root, {100, 100});
    mouse({640, 400}, true);
    EXPECT_EQ(downs, 0);
    EXPECT_TRUE(display.ui().isPointerOverUi({640, 400}));
}

TEST_F(HitFixture, ButtonsCallMethodsByNameAndIgnoreThePointerWhenNotInteractable) {
    struct Menu : engine::Component {
        std::string last;
        const engine::MethodTable& methods() const override {
            // Built on the first call and shared by all Menu objects afterwards; the name given
            // here is the one addCall uses below.
            static const engine::MethodTable t = engine::MethodTable::of<Menu>().method("OnClick", &Menu::OnClick);
            return t;
        }
        void OnClick(std::string name) { last = name; }
    };
    auto& menu = engine.world().createObject("Menu").addComponent<Menu>();
    auto& b = button("Play", root, {200, 100}, {0, 0});
    // The argument is fixed when the call is added, so a click needs to supply nothing.
    b.onClick.addCall(menu, "OnClick", std::string("Play"));
    auto& area = image("Swipe", root, {200, 100}, {0, -300}).gameObject().addComponent<engine::PointerEvents>();
    int swipeDowns = 0;
    area.onPointerDown.addListener([&] { ++swipeDowns; });

    auto click = [&](glm::vec2 p) {
        mouse(p, true);
        mouse(p, false);
    };
    click({640, 400});
    EXPECT_EQ(menu.last, "Play");
    click({640, 100});
    EXPECT_EQ(swipeDowns, 1);
    b.interactable = false;
    // Cleared so that the name left by the earlier click cannot be taken for a new call.
    menu.last.clear();
    click({640, 400});
    EXPECT_EQ(menu.last, "");
    EXPECT_EQ(b.target()->tint(), b.disabledColor);
}

}  // namespace
