#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include "engine/ui/WidthFromHeight.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Rect;
using testing_support::UiFixture;

void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST(CanvasTest, ScaleBlendsTheWidthAndHeightRatiosToTheReferenceScreen) {
    UiFixture ui;
    auto& canvas = ui.canvas();
    struct Case {
        glm::ivec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1280, 800}, 0.5f, 1.0f},
        {{2560, 1600}, 0.5f, 2.0f},
        {{1920, 1080}, 0.0f, 1.5f},
        {{1920, 1080}, 1.0f, 1.35f},
        {{1920, 1080}, 0.5f, std::sqrt(1.5f * 1.35f)},
        {{2560, 400}, 0.5f, 1.0f},  // twice as wide, half as tall
    };
    for (const Case& c : cases) {
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " " << c.match;
    }
    canvas.scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    canvas.constantScale = 2;
    EXPECT_FLOAT_EQ(canvas.scaleFactor({640, 480}), 2.0f);
}

TEST(CanvasTest, AnchorsPivotsAndSizesPlaceElementsOnTheScreen) {
    UiFixture ui({1920, 1080});
    auto& canvas = ui.canvas();
    canvas.matchWidthOrHeight = 0;  // 1.5 pixels a unit
    // A bar along the bottom: stretched across, 100 units tall, 20 above the edge.
    auto& bar = ui.element("Bar", canvas, {-40, 100});
    bar.setAnchors({0, 0}, {1, 0});
    bar.setPivot({0.5f, 0});
    bar.setAnchoredPosition({0, 20});
    // A button in the bar's top-right corner, hanging inside it.
    auto& button = ui.element("Button", bar, {200, 50});
    button.setAnchors({1, 1}, {1, 1});
    button.setPivot({1, 1});
    button.setAnchoredPosition({-10, -10});
    ui.engine.tick();
    expectRect(UiFixture::screenRect(bar), Rect(30, 30, 1860, 150));
    expectRect(UiFixture::screenRect(button), Rect(1890 - 15 - 300, 180 - 15 - 75, 300, 75));
    EXPECT_NEAR(button.anchoredPosition().x, -10, 1e-3f);
    EXPECT_EQ(button.transform().position().z, 0.0f);
}

TEST(CanvasTest, AResizeKeepsAnchoredPositionsAndWhatTheGameMoved) {
    UiFixture ui;
    auto& canvas = ui.canvas();
    auto& corner = ui.element("Corner", canvas, {100, 100});
    corner.setAnchors({1, 1}, {1, 1});
    corner.setAnchoredPosition({-60, -60});
    auto& marker = ui.element("Marker", canvas, {10, 10});
    ui.engine.tick();
    // Game code puts the marker at a screen point through its transform.
    marker.transform().setPosition({300, 200, 0});
    ui.engine.tick();
    EXPECT_EQ(glm::vec2(marker.transform().position()), glm::vec2(300, 200));

    ui.engine.input().setScreenSize(2560, 1600);  // twice the size: scale 2
    ui.engine.tick();
    expectRect(UiFixture::screenRect(corner), Rect(2560 - 220, 1600 - 220, 200, 200));
    EXPECT_NEAR(corner.anchoredPosition().x, -60, 1e-3f);
    // The marker keeps its anchored position from the centre: (300, 200) was
    // (-340, -200) units from it, now twice as many pixels.
    EXPECT_NEAR(marker.transform().position().x, 1280 - 680, 1e-2f);
    EXPECT_NEAR(marker.transform().position().y, 800 - 400, 1e-2f);
}

TEST(CanvasTest, ReparentingKeepsTheWorldPoseItWasGiven) {
    UiFixture ui;
    auto& canvas = ui.canvas();
    auto& left = ui.element("Left", canvas, {200, 200}, {-300, 0});
    auto& right = ui.element("Right", canvas, {400, 400}, {300, 0});
    auto& icon = ui.element("Icon", left, {20, 20}, {10, 10});
    ui.engine.tick();
    const glm::vec3 before = icon.transform().position();
    icon.transform().setParent(&right.transform(), true);
    ui.engine.tick();
    EXPECT_EQ(icon.transform().position(), before);
}

}  // namespace

namespace {

// A lens as tall as the screen allows stays round from a 4:3 tablet to a
// 19.5:9 phone, and a piece hung on its left edge follows it.
TEST(WidthFromHeightTest, KeepsAnElementRoundOnEveryScreenShape) {
    for (glm::ivec2 screen : {glm::ivec2(1024, 768), glm::ivec2(1280, 800), glm::ivec2(2340, 1080)}) {
        UiFixture ui(screen);
        auto& canvas = ui.canvas();
        auto& lens = ui.element("Lens", canvas, {0, 0});
        lens.setAnchors({0.5f, 0.1f}, {0.5f, 0.9f});
        lens.gameObject().addComponent<engine::WidthFromHeight>().widthPerHeight = 1.0f;
        auto& side = ui.element("Side", lens, {500, 0});
        side.setAnchors({0, 0}, {0, 1});
        side.setPivot({1, 0.5f});
        side.setAnchoredPosition({0, 0});
        ui.engine.tick();
        const Rect r = UiFixture::screenRect(lens);
        EXPECT_NEAR(r.height, screen.y * 0.8f, 0.5f) << screen.x;
        EXPECT_NEAR(r.width, r.height, 0.5f) << screen.x;
        EXPECT_NEAR(r.x + r.width * 0.5f, screen.x * 0.5f, 0.5f) << screen.x;
        EXPECT_NEAR(UiFixture::screenRect(side).xMax(), r.x, 0.5f) << "the side piece ends at the lens's edge";
    }
}

}  // namespace
