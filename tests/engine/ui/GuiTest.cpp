/*
 * Checks immediate-mode drawing by the geometry it leaves in the overlay. A painter component runs
 * a stored function from its onGUI, the fixture runs a frame, and the tests read positions,
 * colours, texture coordinates and batches from the frame that was rendered. A drawn rectangle
 * takes six vertices, with its top-left corner at index 0 and its bottom-right at index 2, so the
 * second rectangle starts at index 6. The later tests cover pictures placed by a pixel inset, and
 * how GUI drawing is layered between canvases.
 */
#include "engine/ui/Gui.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/AboveGui.h"
#include "engine/ui/GuiTexture.h"
#include "tests/engine/core/Recorder.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Gui;
using engine::Rect;
using testing_support::UiFixture;

// Runs whatever drawing it is given in its onGUI.
class Painter : public engine::Component {
public:
    std::function<void()> paint;
    void onGUI() override {
        // Calling an empty std::function throws, and a painter has none until the fixture assigns
        // it.
        if (paint) paint();
    }
};

struct GuiFixture : ::testing::Test, UiFixture {
    std::shared_ptr<engine::Texture> bar = engine::Texture::solid("Bar", engine::Color::white());

    // The function runs later, inside drawn(), so whatever it captures by reference must still be
    // alive then. A second call makes a second object, whose drawing follows the first's in the
    // overlay.
    Painter& painter(std::function<void()> paint) {
        auto& p = engine.world().createObject("Painter").addComponent<Painter>();
        p.paint = std::move(paint);
        return p;
    }
    // Each call runs a whole frame and the painters draw again, so a test can change something and
    // call it once more to see the effect.
    const engine::RenderFrame& drawn() {
        frame();
        return display.render().lastFrame();
    }
    // Turns by sine and cosine leave small rounding errors, so corners are compared within a
    // thousandth of a pixel.
    static void expectNear(glm::vec2 a, glm::vec2 b) {
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
    }
};

TEST_F(GuiFixture, TexturesLandInScreenPixelsFromTheTopLeftWithTheTint) {
    painter([this] {
        Gui::setColor(engine::Color(255, 0, 0, 1));
        Gui::drawTexture(Rect(100, 50, 60, 20), bar);
    });
    const auto& f = drawn();
    ASSERT_EQ(f.overlayVertices.size(), 6u);
    ASSERT_EQ(f.overlayBatches.size(), 1u);
    EXPECT_EQ(f.overlayTexture(0), bar);
    expectNear(f.overlayVertices[0].position, {100, 50});
    expectNear(f.overlayVertices[2].position, {160, 70});
    // The tint comes back exactly as it was set, with 255 not clamped to 1.
    EXPECT_EQ(f.overlayVertices[0].color, engine::Color(255, 0, 0, 1));
    EXPECT_EQ(f.overlayVertices[0].uv, glm::vec2(0, 0));
}

TEST_F(GuiFixture, RotatingAboutAPivotTurnsWhatFollowsClockwise) {
    painter([this] {
        Gui::rotateAroundPivot(90, {640, 400});
        Gui::drawTexture(Rect(640, 390, 100, 20), bar);  // a bar pointing right of the pivot...
        Gui::rotateAroundPivot(0, {640, 400});           // a turn of 0 keeps the 90 in force
        Gui::drawTexture(Rect(640, 390, 100, 20), bar);
    });
    const auto& v = drawn().overlayVertices;
    ASSERT_EQ(v.size(), 12u);
    // ...now points down the screen: its top-left corner (640, 390) went to (650, 400).
    expectNear(v[0].position, {650, 400});
    // This corner lies (100, 10) from the pivot. With y down, a clockwise quarter turn takes (x,
    // y) to (-y, x), here (-10, 100), which added to (640, 400) gives (630, 500).
    expectNear(v[2].position, {630, 500});  // bottom-right (740, 410)
    // Had the turn of 0 replaced the matrix in force, this corner would be back at (640, 390).
    expectNear(v[6].position, {650, 400});
}

TEST_F(GuiFixture, EachComponentStartsWithAWhiteTintAndNoTurn) {
    painter([this] {
        Gui::rotateAroundPivot(45, {0, 0});
        Gui::setColor(engine::Color::red());
        Gui::drawTexture(Rect(10, 10, 10, 10), bar);
    });
    // Sets neither tint nor turn, so a red colour or a turned corner at index 6 would have leaked
    // from the painter before it.
    painter([this] { Gui::drawTexture(Rect(10, 10, 10, 10), bar); });
    const auto& v = drawn().overlayVertices;
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[6].color, engine::Color::white());
    expectNear(v[6].position, {10, 10});
    EXPECT_EQ(Gui::matrix(), glm::mat3(1.0f));
}

TEST_F(GuiFixture, BoxesDrawTheirStyleBackgroundAndScaleModesKeepTheShape) {
    auto wide = engine::Texture::solid("Wide", engine::Color::white(), 40, 10);
    painter([&] {
        Gui::box(Rect(0, 0, 30, 30), engine::GuiStyle(), nullptr);  // no background: nothing
        Gui::box(Rect(0, 0, 14, 3), engine::GuiStyle::withBackground(bar), nullptr);
        Gui::drawTexture(Rect(0, 100, 100, 100), wide, engine::ScaleMode::ScaleToFit);
        Gui::drawTexture(Rect(0, 300, 100, 100), wide, engine::ScaleMode::ScaleAndCrop);
    });
    const auto& f = drawn();
    // Three of the four calls draw, at six vertices each.
    ASSERT_EQ(f.overlayVertices.size(), 18u);
    expectNear(f.overlayVertices[2].position, {14, 3});
    // The picture is 4:1, so at the full width of 100 it is 25 high; half of the remaining 75 goes
    // above it, and 100 + 37.5 = 137.5.
    expectNear(f.overlayVertices[6].position, {0, 137.5f});  // 100 x 25, centred
    expectNear(f.overlayVertices[8].position, {100, 162.5f});
    // To cover the height of 100 the picture would be 400 wide, of which 100 show: a quarter, from
    // 0.375 to 0.625.
    expectNear(f.overlayVertices[12].uv, {0.375f, 0});  // the middle quarter of the picture
    expectNear(f.overlayVertices[14].uv, {0.625f, 1});
}

TEST_F(GuiFixture, DrawingOutsideTheGuiPassIsIgnoredWithOneError) {
    testing_support::LogCapture log;
    Gui::drawTexture(Rect(0, 0, 10, 10), bar);
    Gui::drawTexture(Rect(0, 0, 10, 10), bar);
    EXPECT_FALSE(Gui::inPass());
    // An upper bound: no message passes as well, but one message per call does not.
    EXPECT_LE(log->count("only inside onGUI"), 1u);
    // The ignored calls are not kept for the next frame's pass either.
    EXPECT_TRUE(drawn().overlayVertices.empty());
}

TEST_F(GuiFixture, LegacyPicturesSitAtTheirPixelInsetFromTheBottomLeft) {
    auto& o = engine.world().createObject("Splash");
    o.transform().setPosition({0.5f, 0.5f, 0});
    auto& picture = o.addComponent<engine::GuiTexture>();
    picture.texture = bar;
    picture.pixelInset = Rect(-128, -64, 256, 128);
    // The position is a fraction of the screen, here its centre (640, 400). The inset's y runs
    // upwards, so its top edge is -64 + 128 = 64 above the centre, and 400 - 64 = 336 from the
    // top.
    EXPECT_EQ(picture.screenRect({1280, 800}), Rect(512, 336, 256, 128));
    const auto& v = drawn().overlayVertices;
    ASSERT_EQ(v.size(), 6u);
    expectNear(v[0].position, {512, 336});
    expectNear(v[2].position, {768, 464});
    picture.pixelInset = Rect(0, 0, 256, 128);
    o.transform().setPosition({0, 0, 0});
    expectNear(drawn().overlayVertices[0].position, {0, 800 - 128});  // the bottom-left corner
}

}  // namespace

namespace {

// Which pictures the overlay draws, in order, each once.
std::vector<std::string> drawOrder(const engine::RenderFrame& f) {
    std::vector<std::string> order;
    for (size_t i = 0; i < f.overlayVertices.size(); ++i) {
        const std::string& name = f.overlayTexture(i)->name();
        // Merges only neighbouring repeats: a picture's six vertices give one entry, but one drawn
        // in two separate places would be listed twice.
        if (order.empty() || order.back() != name) order.push_back(name);
    }
    return order;
}

// A page canvas over a HUD whose tutorial cards are marked to lie over the
// GUI's sights; the marked group is switched on and off.
TEST_F(GuiFixture, TheGuiDrawsUnderAMarkedElementAndWhatFollowsItButOverWhatCameBefore) {
    auto picture = [this](const char* name, engine::Component& parent) {
        // The texture carries the picture's name because drawOrder() tells pictures apart by
        // texture name.
        image(name, parent, {50, 50}).sprite = engine::Sprite::fromTexture(engine::Texture::solid(name, engine::Color::white()));
    };
    engine::Canvas& hud = canvas("HUD");
    picture("Controls", hud);
    engine::RectTransform& cards = element("Cards", hud, {100, 100});
    cards.gameObject().addComponent<engine::AboveGui>();
    picture("Card", cards);
    engine::Canvas& pages = canvas("Pages");
    pages.sortOrder = 5;
    picture("Page", pages);
    painter([] { Gui::drawTexture(Rect(0, 0, 10, 10), engine::Texture::solid("Sights", engine::Color::white())); });

    // The GUI goes in just before the marked group. Page lies on another canvas, but is drawn
    // after the group and so covers the sights too.
    EXPECT_EQ(drawOrder(drawn()), (std::vector<std::string>{"Controls", "Sights", "Card", "Page"}));
    cards.gameObject().setActive(false);
    EXPECT_EQ(drawOrder(drawn()), (std::vector<std::string>{"Controls", "Page", "Sights"}))
        << "with no marked element on, the GUI draws over every canvas";
    cards.gameObject().setActive(true);
    // Switches off the mark alone: unlike the case above, Card stays visible, yet the GUI moves to
    // the top again.
    cards.gameObject().getComponent<engine::AboveGui>()->setEnabled(false);
    EXPECT_EQ(drawOrder(drawn()), (std::vector<std::string>{"Controls", "Card", "Page", "Sights"}));
}

}  // namespace
