#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"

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
    EXPECT_EQ(t->pixels().capacity(), 0u) << "no picture is kept in memory";
    EXPECT_FALSE(t->hasPixels());
    EXPECT_EQ(t->filter(), engine::TextureFilter::Linear);
    EXPECT_EQ(t->wrap(), engine::TextureWrap::Clamp);
    EXPECT_FALSE(t->mipmaps());
}

TEST(RenderTarget, SizesOutsideOneTo4096AreClampedWithAWarning) {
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
    t->setSize(128, 9000);
    EXPECT_EQ(t->width(), 128);
    EXPECT_EQ(t->height(), 4096);
    EXPECT_GT(t->version(), before);
    EXPECT_TRUE(log->contains(engine::LogLevel::Warning, "height 9000"));

    const uint64_t sized = t->version();
    t->setPixel(1, 1, engine::Color::white());
    t->setPixels(2, 2, std::vector<uint8_t>(16, 255));
    EXPECT_EQ(t->version(), sized);
    EXPECT_EQ(t->width(), 128);
    EXPECT_TRUE(t->pixels().empty());
    EXPECT_EQ(t->pixel(1, 1), engine::Color::clear());
    EXPECT_EQ(log->count("has no pixels in memory"), 1u) << "warned once, not once a pixel";

    auto paint = Texture::solid("Paint", engine::Color::white(), 2, 2);
    paint->setSize(8, 8);
    EXPECT_EQ(paint->width(), 2) << "an ordinary picture's size follows its pixels";
    EXPECT_TRUE(log->contains("'Paint' is not a render target"));
}

}  // namespace
