/*
 * Packs small one-colour pictures into one texture and checks their places, their pixels and what
 * an image draws from them. Each picture comes with a function that paints it, and a shared
 * counter shows when those functions run: placing happens at construction, painting only once
 * pixels are read. Plain colours let a single pixel tell which picture it came from. The last test
 * follows a sprite through an image into the overlay's vertices.
 */
#include "engine/ui/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/OverlayBuilder.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::SpriteAtlas;

// A picture in one colour; `painted` counts the calls.
SpriteAtlas::Entry solid(const char* name, int w, int h, Color c, int* painted = nullptr) {
    // The lambda copies its captures because it runs later, when the atlas is painted; only the
    // counter is reached through a pointer, which must still be valid then.
    return {name, w, h, [=] {
                if (painted) ++*painted;
                return engine::Texture::solid(name, c, w, h);
            }};
}

const Color kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1), kBlue(0, 0, 1, 1), kGrey(0.4f, 0.4f, 0.4f, 1);

// The comparisons are strict, so rectangles that merely share an edge do not count as overlapping.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
Rect grown(const Rect& r, float by) { return Rect(r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by); }

// Pictures of mixed sizes that take more than one row of a 256-pixel atlas.
struct MixedAtlas : ::testing::Test {
    int painted = 0;
    // The fourth picture alone brings the widths to 16 + 100 + 40 + 64 = 220 before gutters, so a
    // 256-pixel row fills quickly.
    SpriteAtlas atlas{"Test",
                      {solid("Small", 16, 16, kRed, &painted), solid("Wide", 100, 30, kGreen, &painted),
                       solid("Tall", 40, 120, kBlue, &painted), solid("Square", 64, 64, kGrey, &painted),
                       solid("Tiny", 2, 2, kRed, &painted)},
                      256};
};

TEST_F(MixedAtlas, EveryPictureLiesInsideTheTextureWithAClearGutterNoneSharing) {
    const auto& t = *atlas.texture();
    const float g = SpriteAtlas::kGutter;
    ASSERT_EQ(atlas.sprites().size(), 5u);
    for (size_t i = 0; i < atlas.sprites().size(); ++i) {
        const Rect r = atlas.sprites()[i]->pixels;
        SCOPED_TRACE(i);
        EXPECT_EQ(atlas.sprites()[i]->texture, atlas.texture());
        EXPECT_GE(r.x, g);
        EXPECT_GE(r.y, g);
        EXPECT_LE(r.xMax() + g, t.width());
        EXPECT_LE(r.yMax() + g, t.height());
        // Both rectangles are grown by the gutter, so two neighbours must stand at least twice the
        // gutter apart, not share one.
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(overlap(grown(r, g), grown(atlas.sprites()[j]->pixels, g))) << j;
    }
    EXPECT_LE(t.width(), 256);
    EXPECT_EQ(atlas.sprite("Tall")->pixels.width, 40);
    EXPECT_EQ(atlas.sprite("Tall")->pixels.height, 120);
    EXPECT_EQ(atlas.sprite("Nothing"), nullptr);
}

TEST_F(MixedAtlas, EachPicturesPixelsArePaintedIntoItsOwnPlaceOnFirstRead) {
    EXPECT_EQ(painted, 0) << "nothing is painted before the texture is read";
    // Asking whether there are pixels must not itself cause the painting, or the count above would
    // mean little.
    EXPECT_FALSE(atlas.texture()->hasPixels());
    const auto& t = *atlas.texture();
    const std::pair<const char*, Color> expected[] = {
        {"Small", kRed}, {"Wide", kGreen}, {"Tall", kBlue}, {"Square", kGrey}, {"Tiny", kRed}};
    for (const auto& [name, colour] : expected) {
        SCOPED_TRACE(name);
        // The far edges are exclusive: the last pixel inside is at xMax - 1 and yMax - 1, and xMax
        // or yMax is already gutter.
        const Rect r = atlas.sprite(name)->pixels;
        // Every corner and the middle of the picture, and just outside it.
        for (glm::ivec2 p : {glm::ivec2(r.x, r.y), glm::ivec2(r.xMax() - 1, r.y), glm::ivec2(r.x, r.yMax() - 1),
                             glm::ivec2(r.xMax() - 1, r.yMax() - 1), glm::ivec2(r.center())})
            EXPECT_EQ(t.pixel(p.x, p.y), colour) << p.x << "," << p.y;
        for (glm::ivec2 p : {glm::ivec2(r.x - 1, r.y), glm::ivec2(r.xMax(), r.yMax() - 1), glm::ivec2(r.x, r.yMax())})
            EXPECT_EQ(t.pixel(p.x, p.y).a, 0.0f) << "gutter at " << p.x << "," << p.y;
    }
    // Five paintings after dozens of pixel reads: each picture is painted once and then kept.
    EXPECT_EQ(painted, 5);
}

TEST(SpriteAtlas, RefusesPicturesItCannotPlace) {
    using Entries = std::vector<SpriteAtlas::Entry>;
    EXPECT_THROW(SpriteAtlas("A", Entries{solid("Same", 8, 8, kRed), solid("Same", 8, 8, kRed)}), std::invalid_argument);
    EXPECT_THROW(SpriteAtlas("A", Entries{solid("Flat", 8, 0, kRed)}), std::invalid_argument);
    EXPECT_THROW(SpriteAtlas("A", Entries{solid("", 8, 8, kRed)}), std::invalid_argument);
    // The picture alone would fit, 240 against 256, so it is the added gutters that make it too
    // wide.
    EXPECT_THROW(SpriteAtlas("A", Entries{solid("Huge", 240, 8, kRed)}, 256), std::invalid_argument)
        << "with its gutters it is wider than the atlas";
}

// An image showing an atlas picture maps its rectangle onto that picture only.
TEST(SpriteAtlas, AnImageSamplesOnlyItsOwnPicture) {
    testing_support::UiFixture ui;
    SpriteAtlas atlas("Test", {solid("Red", 32, 32, kRed), solid("Blue", 64, 64, kBlue), solid("Green", 16, 16, kGreen)});
    engine::Image& img = ui.image("Icon", ui.canvas(), {100, 100});
    for (const auto& [name, colour] : {std::pair{"Red", kRed}, std::pair{"Blue", kBlue}, std::pair{"Green", kGreen}}) {
        SCOPED_TRACE(name);
        img.sprite = atlas.sprite(name);
        // The image draws straight into a fresh frame, without an engine tick, so the vertices
        // found here are its own.
        engine::RenderFrame frame;
        frame.screen = {1280, 800};
        engine::OverlayBuilder overlay(frame);
        img.draw(overlay);
        ASSERT_FALSE(frame.overlayVertices.empty());
        const Rect uv = img.sprite->uvRect();
        const auto& t = *atlas.texture();
        for (size_t i = 0; i < frame.overlayVertices.size(); ++i) {
            const glm::vec2 at = frame.overlayVertices[i].uv;
            EXPECT_GE(at.x, uv.xMin() - 1e-5f);
            EXPECT_LE(at.x, uv.xMax() + 1e-5f);
            EXPECT_GE(at.y, uv.yMin() - 1e-5f);
            EXPECT_LE(at.y, uv.yMax() + 1e-5f);
            EXPECT_EQ(frame.overlayTexture(i), atlas.texture());
            // Half a texel in from each drawn corner, towards the picture's middle.
            const glm::vec2 texel = at * glm::vec2(t.width(), t.height());
            // A corner's coordinate lies on the edge between two pixels. For a picture covering
            // texels 10 to 42, the right corner at 42 would read the gutter; half a texel inward
            // gives 41.5, which truncates to 41, the last pixel inside. The left corner goes from
            // 10 to 10.5 and still reads 10.
            const glm::vec2 inward = texel + glm::sign(uv.center() * glm::vec2(t.width(), t.height()) - texel) * 0.5f;
            EXPECT_EQ(t.pixel(static_cast<int>(inward.x), static_cast<int>(inward.y)), colour);
        }
    }
}

}  // namespace
