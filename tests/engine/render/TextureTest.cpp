/*
 * Checks the two kinds of texture: render targets, which have a size but no pixels in memory, and
 * ordinary pictures, which own their pixels. Version numbers show whether a call really changed a
 * texture, and captured log lines show how often a refused or corrected call is reported. The last
 * test writes a PNG, loads it back and compares the bytes, then tries files that cannot be loaded.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include "engine/render/Screenshot.h"
#include "tests/engine/core/Recorder.h"
#include "tests/engine/io/IoTestFolder.h"

namespace {

using engine::Texture;
using testing_support::LogCapture;

TEST(RenderTarget, HoldsNoPixelsAndIsSampledLinearlyClampedWithoutMipmaps) {
    auto t = Texture::renderTarget("Radar", 256, 128);
    EXPECT_TRUE(t->isRenderTarget());
    EXPECT_FALSE(Texture::solid("Paint", engine::Color::white())->isRenderTarget());
    EXPECT_EQ(t->name(), "Radar");
    EXPECT_EQ(t->width(), 256);
    EXPECT_EQ(t->height(), 128);
    EXPECT_TRUE(t->pixels().empty());
    // An empty vector may still hold memory; a capacity of zero shows that none was reserved.
    EXPECT_EQ(t->pixels().capacity(), 0u) << "no picture is kept in memory";
    EXPECT_FALSE(t->hasPixels());
    EXPECT_EQ(t->filter(), engine::TextureFilter::Linear);
    EXPECT_EQ(t->wrap(), engine::TextureWrap::Clamp);
    EXPECT_FALSE(t->mipmaps());
}

TEST(RenderTarget, SizesOutsideOneTo4096AreClampedWithAWarning) {
    // Each side is clamped and reported by itself: -5 x 5000 gives 1 x 4096 with two warnings,
    // while the limits 1 and 4096 themselves give none.
    struct Case {
        int width, height;
        int expectedWidth, expectedHeight;
        size_t warnings;
    } cases[] = {
        {1, 4096, 1, 4096, 0},
        {0, 64, 1, 64, 1},
        {-5, 5000, 1, 4096, 2},
        {4097, 1, 4096, 1, 1},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the warnings of earlier cases are not counted again.
        LogCapture log;
        auto t = Texture::renderTarget("Lens", c.width, c.height);
        EXPECT_EQ(t->width(), c.expectedWidth) << c.width;
        EXPECT_EQ(t->height(), c.expectedHeight) << c.height;
        EXPECT_EQ(log->count("Render target 'Lens'"), c.warnings) << c.width << " x " << c.height;
    }
}

TEST(RenderTarget, ANewSizeIsANewVersionAndPixelsCannotBeWritten) {
    LogCapture log;
    auto t = Texture::renderTarget("Radar", 64, 64);
    const uint64_t before = t->version();
    t->setSize(64, 64);
    EXPECT_EQ(t->version(), before) << "the same size keeps the picture";
    // The height is clamped on resizing just as on creation, and the warning names the value asked
    // for.
    t->setSize(128, 9000);
    EXPECT_EQ(t->width(), 128);
    EXPECT_EQ(t->height(), 4096);
    EXPECT_GT(t->version(), before);
    EXPECT_TRUE(log->contains(engine::LogLevel::Warning, "height 9000"));

    const uint64_t sized = t->version();
    t->setPixel(1, 1, engine::Color::white());
    // 2 x 2 pixels of 4 bytes make 16, so the data fits its size and is refused only because the
    // texture is a render target.
    t->setPixels(2, 2, std::vector<uint8_t>(16, 255));
    EXPECT_EQ(t->version(), sized);
    EXPECT_EQ(t->width(), 128);
    EXPECT_TRUE(t->pixels().empty());
    // Reading a pixel of a render target gives the clear colour, whatever was written before.
    EXPECT_EQ(t->pixel(1, 1), engine::Color::clear());
    EXPECT_EQ(log->count("has no pixels in memory"), 1u) << "warned once, not once a pixel";

    auto paint = Texture::solid("Paint", engine::Color::white(), 2, 2);
    paint->setSize(8, 8);
    // The refused call leaves the size alone and logs the reason.
    EXPECT_EQ(paint->width(), 2) << "an ordinary picture's size follows its pixels";
    EXPECT_TRUE(log->contains("'Paint' is not a render target"));
}

}  // namespace

namespace {

// A picture file comes in through the asset layer and stb_image, pixel for pixel.
TEST(TextureFile, LoadsAPictureAndNamesAFileItCannotRead) {
    engine::test::IoTestFolder folder;
    // Six RGBA pixels, all different and with several alpha values, even 0. Swapped channels,
    // reordered pixels or colours multiplied by alpha on the round trip would show in the
    // comparison.
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0,
                                       10, 20, 30, 40, 200, 100, 50, 255, 1, 2, 3, 4};
    const auto file = folder.path() / "badge.png";
    ASSERT_TRUE(engine::Screenshot::writePng(file, 3, 2, rgba));
    auto texture = Texture::load(file);
    ASSERT_TRUE(texture);
    // The name is the file name without folder or extension.
    EXPECT_EQ(texture->name(), "badge");
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->pixels(), rgba);

    LogCapture log;
    EXPECT_FALSE(Texture::load(folder.path() / "absent.png"));
    EXPECT_TRUE(log->contains(engine::LogLevel::Error, "Texture '" + (folder.path() / "absent.png").string() +
                                                           "' cannot be read: the file does not exist"));
    // This file exists, so loading gets as far as decoding and fails there. Only the start of the
    // message is compared, as the reason after it is not fixed by this test.
    const auto notAPicture = folder.write("notes.png", "not a picture at all");
    EXPECT_FALSE(Texture::load(notAPicture));
    EXPECT_TRUE(log->contains(engine::LogLevel::Error, "Texture '" + notAPicture.string() + "' cannot be read: "));
}

}  // namespace
