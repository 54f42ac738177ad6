/*
 * Checks how a font's glyph atlas is filled and what happens when a font file cannot be loaded.
 * The atlas tests load the system font afresh and skip when it is not installed. Laying out text
 * notes which characters are in use, and reading the atlas texture's pixels is what draws them, so
 * the order of layout, version and pixel calls matters in the first test. The loading test feeds
 * bad paths and damaged bytes to the loader and matches the logged error.
 */
#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/render/TextLayout.h"
#include "tests/engine/core/Recorder.h"
#include "tests/engine/io/IoTestFolder.h"

namespace {

using engine::Font;
using engine::TextLayout;

// A font of its own: atlases are per font, and other tests lay out text too.
std::shared_ptr<Font> freshFont() {
    // A null result tells the caller to skip, so a machine without the font does not fail the
    // test.
    if (!std::filesystem::exists(Font::kSystemFontPath)) return nullptr;
    return Font::load(Font::kSystemFontPath);
}

// The most coverage found in a glyph's part of the atlas.
int coverage(const engine::Texture& t, const Font::Glyph& g) {
    // The glyph's uv is in fractions of the texture, so it is scaled to pixels first: 0.25 of a
    // 512-pixel width starts at x = 128. Coverage is the fourth byte of each pixel, hence the + 3.
    // A glyph with no area leaves the result at 0.
    int most = 0;
    for (int y = static_cast<int>(g.uv.y * t.height()); y < static_cast<int>(g.uv.yMax() * t.height()); ++y)
        for (int x = static_cast<int>(g.uv.x * t.width()); x < static_cast<int>(g.uv.xMax() * t.width()); ++x)
            most = std::max(most, static_cast<int>(t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4 + 3]));
    return most;
}

TEST(FontTest, LayoutNeedsOnlyMetricsAndADrawnAtlasHoldsTheLettersInUse) {
    auto font = freshFont();
    if (!font) GTEST_SKIP() << "no DejaVu Sans on this machine";
    const engine::TextStyle style{24, engine::TextAnchor::UpperLeft, false, 1};
    auto block = TextLayout::layout(*font, "Sink it", {500, 50}, style);
    // Seven characters give six glyphs, as the space adds none.
    ASSERT_EQ(block.glyphs.size(), 6u);
    EXPECT_GT(block.size.x, 40.0f);
    const Font::Atlas& atlas = font->atlas(24);
    ASSERT_EQ(block.atlas, atlas.texture);
    EXPECT_FALSE(atlas.texture->hasPixels()) << "laid out, not drawn: no pixels made yet";
    EXPECT_EQ(Font::rasterisedGlyphs(atlas), 0u);

    // Read for drawing: printable ASCII (space included) and nothing more.
    const uint64_t version = atlas.texture->version();
    ASSERT_EQ(atlas.texture->pixels().size(),
              static_cast<size_t>(atlas.texture->width()) * atlas.texture->height() * 4);
    // Codes 32 to 126 make 95 characters, though the text laid out used only six different ones.
    EXPECT_EQ(Font::rasterisedGlyphs(atlas), 95u);
    for (char c : {'S', 'k', 't', 'W', '9'}) EXPECT_GT(coverage(*atlas.texture, *Font::glyph(atlas, c)), 128) << c;
    const uint32_t eAcute = 0xE9, emDash = 0x2014;
    // The glyph already has its metrics and a place in the atlas, but its pixels are still empty.
    EXPECT_EQ(coverage(*atlas.texture, *Font::glyph(atlas, eAcute)), 0);
    EXPECT_EQ(atlas.texture->version(), version) << "reading changes nothing a backend must upload again";

    // More ASCII later changes nothing; another letter is added at the next
    // read, and the texture says so.
    TextLayout::layout(*font, "Win 90", {500, 50}, style);
    EXPECT_EQ(atlas.texture->version(), version);
    // The bytes C3 A9 are the UTF-8 form of U+00E9, the same code point as eAcute.
    TextLayout::layout(*font, "Caf\xC3\xA9", {500, 50}, style);
    // Checked before coverage() reads the pixels, so the version must already show that there is
    // something new to draw.
    EXPECT_GT(atlas.texture->version(), version);
    EXPECT_GT(coverage(*atlas.texture, *Font::glyph(atlas, eAcute)), 128);
    EXPECT_EQ(coverage(*atlas.texture, *Font::glyph(atlas, emDash)), 0);
    EXPECT_GT(coverage(*atlas.texture, *Font::glyph(atlas, 'S')), 128) << "earlier letters are kept";
}

TEST(FontTest, GlyphsOfAnAtlasDoNotOverlap) {
    auto font = freshFont();
    if (!font) GTEST_SKIP() << "no DejaVu Sans on this machine";
    for (float size : {12.0f, 36.0f, 37.0f, 120.0f}) {  // oversampled up to 36 pixels
        const Font::Atlas& atlas = font->atlas(size);
        std::vector<engine::Rect> used;
        for (const auto& [cp, g] : atlas.glyphs) {
            // Glyphs without width take no room in the atlas and cannot overlap.
            if (g.uv.width <= 0) continue;
            EXPECT_GE(g.uv.x, 0.0f);
            EXPECT_LE(g.uv.xMax(), 1.0f);
            EXPECT_LE(g.uv.yMax(), 1.0f);
            // The comparisons are strict, so rectangles that merely share an edge pass.
            for (const engine::Rect& other : used)
                ASSERT_FALSE(g.uv.x < other.xMax() && other.x < g.uv.xMax() && g.uv.y < other.yMax() &&
                             other.y < g.uv.yMax())
                    << "code point " << cp << " at size " << size;
            used.push_back(g.uv);
        }
        EXPECT_GT(used.size(), 180u);
        // A capital stands on the baseline and reaches about the cap height.
        const Font::Glyph& h = *Font::glyph(atlas, 'H');
        // In the quad y grows downwards from the baseline at 0, so yMax is the foot of the letter
        // and -y its height. The height's tolerance grows with the size: 1.44 at size 12, 14.4 at
        // 120.
        EXPECT_NEAR(h.quad.yMax(), 0.0f, 1.0f) << size;
        EXPECT_NEAR(-h.quad.y, atlas.ascent * 0.75f, size * 0.12f) << size;
    }
}

TEST(FontTest, AFileThatIsNoFontIsRefusedByName) {
    engine::test::IoTestFolder folder;
    testing_support::LogCapture log;
    const auto absent = folder.path() / "absent.ttf";
    EXPECT_FALSE(Font::load(absent));
    EXPECT_TRUE(log->contains(engine::LogLevel::Error,
                              "Font '" + absent.string() + "' cannot be read: the file does not exist"));
    // A folder exists but is no regular file, which gives a different message from a missing one.
    EXPECT_FALSE(Font::load(folder.path()));
    EXPECT_TRUE(log->contains(engine::LogLevel::Error, "the file is not a regular file"));
    // A file that starts like a font, and the system's font cut short: its tables point past the end.
    std::vector<std::string> damaged = {std::string(), std::string("OTTO but not a font"),
                                        std::string("ttcf\0\1\0\0\0\0\0\1\0\0\0\x10", 16)};
    if (std::filesystem::exists(Font::kSystemFontPath)) {
        std::ifstream in(Font::kSystemFontPath, std::ios::binary);
        // The extra parentheses round the first iterator keep this from being parsed as a function
        // declaration.
        std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        damaged.push_back(whole.substr(0, 2000));
    }
    for (const std::string& bytes : damaged) {
        const auto file = folder.write("odd.ttf", bytes);
        // Each round writes to the same file name, so an error left from the round before would
        // satisfy the check below.
        log->clear();
        EXPECT_FALSE(Font::load(file));
        EXPECT_TRUE(log->contains(engine::LogLevel::Error, "Font '" + file.string() + "' is not a TrueType font"))
            << bytes.size() << " bytes";
    }
}

}  // namespace
