/*
 * Draws a centred label at two screen sizes and checks that its glyph squares stay inside the
 * label's box and that the font texture matches the size on screen. Each round builds a new
 * fixture, runs one frame and reads the overlay vertices it left. The test is skipped where no
 * default font is found.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestSupport.h"

namespace {

using testing_support::UiFixture;

TEST(TextTest, GlyphsAreDrawnInsideTheRectangleAtTheCanvasScale) {
    if (!engine::Font::defaultFont()) GTEST_SKIP() << "no UI font on this machine";
    for (glm::ivec2 screen : {glm::ivec2(1280, 800), glm::ivec2(2560, 1600)}) {
        UiFixture ui(screen);
        auto& box = ui.element("Label", ui.canvas(), {400, 100}, {0, 0});
        auto& text = box.gameObject().addComponent<engine::Text>("Mission complete");
        text.fontSize = 40;
        text.alignment = engine::TextAnchor::MiddleCenter;
        ui.frame();
        const auto& f = ui.display.render().lastFrame();
        ASSERT_EQ(f.overlayBatches.size(), 1u);
        // The text has 16 characters, but the space draws nothing, which leaves 15 squares of two
        // triangles each, 90 vertices.
        EXPECT_EQ(f.overlayVertices.size(), 15u * 6u) << "one square per visible letter";
        // The atlas size follows the canvas scale: 40 px on the 1280 screen and 80 px on the 2560
        // one.
        EXPECT_EQ(f.overlayTexture(0)->name(), "DejaVuSans " + std::to_string(40 * screen.x / 1280) + "px")
            << "baked at the size shown";
        EXPECT_FALSE(f.overlayTexture(0)->hasPixels()) << "a headless frame draws no glyph pixels";
        const float s = static_cast<float>(screen.x) / 1280.0f;
        const engine::Rect r = UiFixture::screenRect(box);
        for (const auto& v : f.overlayVertices) {
            EXPECT_GE(v.position.x, r.xMin());
            EXPECT_LE(v.position.x, r.xMax());
            // The overlay counts from the top; the 100 x s tall box is centred.
            EXPECT_GE(v.position.y, screen.y * 0.5f - 50 * s);
            EXPECT_LE(v.position.y, screen.y * 0.5f + 50 * s);
        }
    }
}

}  // namespace
