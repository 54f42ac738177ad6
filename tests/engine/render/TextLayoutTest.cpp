/*
 * Checks how text becomes positioned glyphs: decoding UTF-8, breaking and aligning lines, and
 * choosing the glyph atlas for a size. Decoding needs no font and is tested everywhere. The layout
 * tests use a system font and are skipped where it is not installed. They compare measured sizes
 * with each other, not with fixed pixel values.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using engine::TextAnchor;
using engine::TextLayout;

// Returns null when the font file is absent, and callers must then skip. Otherwise the font is
// loaded on the first call and shared by the later ones.
std::shared_ptr<engine::Font> font() {
    if (!std::filesystem::exists(engine::Font::kSystemFontPath)) return nullptr;
    static auto f = engine::Font::load(engine::Font::kSystemFontPath);
    return f;
}

TEST(TextLayoutTest, DecodesUtf8AndMarksBrokenBytes) {
    // One, two and three bytes long: C3 97 gives (3 << 6) + 0x17 = 0xD7, and E2 80 94 gives
    // 0x2014.
    EXPECT_EQ(TextLayout::decodeUtf8("A\xC3\x97\xE2\x80\x94"), (std::vector<uint32_t>{'A', 0xD7, 0x2014}));
    // A sequence cut short yields one replacement character per byte, not one for the whole.
    EXPECT_EQ(TextLayout::decodeUtf8("\xE2\x80"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(TextLayout::decodeUtf8("\xFF" "b"), (std::vector<uint32_t>{0xFFFD, 'b'}));
}

TEST(TextLayoutTest, WrapsAtSpacesAndAlignsEachLine) {
    auto f = font();
    if (!f) GTEST_SKIP() << "no DejaVu Sans on this machine";
    const engine::TextStyle oneLine{20, TextAnchor::UpperLeft, false, 1};
    const float width = TextLayout::layout(*f, "health bar", {1000, 100}, oneLine).size.x;
    ASSERT_GT(width, 40);

    // A box narrower than the text breaks it in two lines, each centred.
    engine::TextStyle centred{20, TextAnchor::MiddleCenter, true, 1};
    // At 80% of the measured width the whole text no longer fits.
    auto block = TextLayout::layout(*f, "health bar", {width * 0.8f, 200}, centred);
    EXPECT_EQ(block.lines, 2);
    EXPECT_EQ(block.glyphs.size(), 9u) << "the space that broke the line is not drawn";
    float top = 1e9f, bottom = -1e9f;
    for (const auto& g : block.glyphs) {
        top = std::min(top, g.quad.yMin());
        bottom = std::max(bottom, g.quad.yMax());
    }
    EXPECT_NEAR((top + bottom) * 0.5f, 100.0f, 6.0f) << "the block is centred in the box's height";

    auto right = TextLayout::layout(*f, "a\nabc", {300, 100}, {20, TextAnchor::UpperRight, true, 1});
    ASSERT_EQ(right.lines, 2);
    EXPECT_NEAR(right.glyphs[0].quad.xMax(), right.glyphs.back().quad.xMax(), 1.5f) << "right edges line up";
    // y grows downwards, so the second line has the larger value.
    EXPECT_GT(right.glyphs.back().quad.y, right.glyphs[0].quad.y);
}

TEST(TextLayoutTest, TheAtlasIsBakedAtTheShownSize) {
    auto f = font();
    if (!f) GTEST_SKIP() << "no DejaVu Sans on this machine";
    engine::TextStyle style{20, TextAnchor::UpperLeft, false, 1};
    auto small = TextLayout::layout(*f, "Kelvadra", {500, 50}, style, 1.0f);
    // Size 20 at scale 2 needs glyphs of 40 pixels, hence another atlas.
    auto big = TextLayout::layout(*f, "Kelvadra", {500, 50}, style, 2.0f);
    EXPECT_NE(small.atlas, big.atlas);
    EXPECT_NEAR(small.size.x, big.size.x, small.size.x * 0.05f) << "in box units the text keeps its size";
    // Comparing addresses shows that both requests get the same atlas object, not an equal one.
    EXPECT_EQ(&f->atlas(40), &f->atlas(40.2f)) << "sizes are rounded to whole pixels";
}

}  // namespace
