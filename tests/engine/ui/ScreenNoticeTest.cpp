/*
 * Checks the short message that the display shows over its canvases, by reading the vertices of
 * the last drawn frame and the notice's own text and opacity. The canvas alone is drawn first to
 * learn its vertex count, so whatever follows that count belongs to the notice. Time moves through
 * the fixture's engine, once with the time scale at zero.
 */
#include "engine/ui/ScreenNotice.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestSupport.h"

namespace {

struct ScreenNoticeTest : ::testing::Test, testing_support::UiFixture {
    const engine::RenderFrame& drawn() { return display.render().lastFrame(); }
};

TEST_F(ScreenNoticeTest, ShowsOverTheCanvasesAndRunsOutOnRealTimeEvenWhenPaused) {
    // A canvas filling the screen: the notice must draw after it, on top.
    auto& backdrop = image("Backdrop", canvas(), {1280, 800});
    backdrop.color = engine::Color(0, 0, 1, 1);
    engine.tick();
    const size_t canvasOnly = drawn().overlayVertices.size();
    ASSERT_GT(canvasOnly, 0u);

    display.notice().show("Link copied to the clipboard");
    engine.time().setTimeScale(0.0f);
    engine.runFor(1.0);
    EXPECT_EQ(display.notice().current(), "Link copied to the clipboard");
    const auto& vertices = drawn().overlayVertices;
    ASSERT_GT(vertices.size(), canvasOnly + 6) << "a card and its letters";
    for (size_t i = 0; i < canvasOnly; ++i) EXPECT_EQ(vertices[i].color.b, 1.0f) << "the canvas first";
    // The card sits centred across the lower part of the screen.
    const glm::vec2 corner = vertices[canvasOnly].position;
    EXPECT_GT(corner.y, 400.0f);
    EXPECT_LT(corner.x, 640.0f);
    EXPECT_FLOAT_EQ(vertices[canvasOnly].color.a, 0.86f);

    // One second has already run, so this stops half a fade before the end of the shown time. The
    // full fade run below then passes that end by half a fade.
    engine.runFor(engine::ScreenNotice::kShownSeconds - 1.0 - engine::ScreenNotice::kFadeSeconds / 2);
    EXPECT_NEAR(display.notice().opacity(), 0.5f, 0.05f) << "half way through its fade";
    engine.runFor(engine::ScreenNotice::kFadeSeconds);
    EXPECT_EQ(display.notice().current(), "");
    EXPECT_EQ(drawn().overlayVertices.size(), canvasOnly);
}

TEST_F(ScreenNoticeTest, ANewNoticeReplacesTheOneShownAndStartsItsTimeAgain) {
    display.notice().show("First");
    engine.runFor(2.0);
    display.notice().show("Second");
    // That is 3.5 seconds after the first notice but only 1.5 after the second.
    engine.runFor(1.5);
    EXPECT_EQ(display.notice().current(), "Second");
    EXPECT_EQ(display.notice().opacity(), 1.0f);
}

}  // namespace
