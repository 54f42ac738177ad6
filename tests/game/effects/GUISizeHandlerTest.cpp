/*
 * Tests that GUISizeHandler sizes a picture from its texture and the screen when its object comes
 * alive. The screen size and the picture are set while the object is inactive, so activation sees
 * them complete. The corner of the inset must survive, and a later screen change must not resize
 * it again. Objects lacking a texture or a picture must pass through unharmed.
 */
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"
#include "game/effects/GUISizeHandler.h"

namespace {

struct StretchCase {
    int screenW, screenH;
    float width, height;
};

class GUISizeHandlerStretch : public testing::TestWithParam<StretchCase> {};

TEST_P(GUISizeHandlerStretch, KeepsThePictureShareOfTheScreenAndItsCorner) {
    const StretchCase& c = GetParam();
    engine::Engine engine;
    engine.input().setScreenSize(c.screenW, c.screenH);
    auto& logo = engine.world().createObject("Logo");
    logo.setActive(false);
    auto& picture = logo.addComponent<engine::GuiTexture>();
    picture.texture = engine::Texture::solid("logo", engine::Color::white(), 256, 128);
    // The 10 by 10 size matches no expected result, so the final size cannot be a leftover or a
    // scaling of the old inset.
    picture.pixelInset = engine::Rect(-40.0f, 12.0f, 10.0f, 10.0f);
    logo.addComponent<GUISizeHandler>();
    logo.setActive(true);
    EXPECT_FLOAT_EQ(picture.pixelInset.x, -40.0f);
    EXPECT_FLOAT_EQ(picture.pixelInset.y, 12.0f);
    EXPECT_FLOAT_EQ(picture.pixelInset.width, c.width);
    EXPECT_FLOAT_EQ(picture.pixelInset.height, c.height);
    // Once only: a later screen change leaves it as it is.
    engine.input().setScreenSize(640, 400);
    // A second sizing at 640 by 400 would bring the width down to 128, which the next check would
    // catch.
    engine.runFrames(2);
    EXPECT_FLOAT_EQ(picture.pixelInset.width, c.width);
}

// At 1280 by 800 the 256 by 128 texture keeps its own size. At 1920 by 1080 each axis scales on
// its own: 256 × 1.5 = 384 and 128 × 1.35 = 172.8, so the aspect ratio is not kept.
INSTANTIATE_TEST_SUITE_P(Screens, GUISizeHandlerStretch,
                         testing::Values(StretchCase{1920, 1080, 384.0f, 172.8f},
                                         StretchCase{1280, 800, 256.0f, 128.0f}));

TEST(GUISizeHandler, LeavesAPictureWithoutTextureAndAnObjectWithoutPictureAlone) {
    engine::Engine engine;
    engine.input().setScreenSize(1920, 1080);
    auto& blank = engine.world().createObject("Blank");
    blank.setActive(false);
    auto& picture = blank.addComponent<engine::GuiTexture>();
    picture.pixelInset = engine::Rect(1.0f, 2.0f, 3.0f, 4.0f);
    auto& handler = blank.addComponent<GUISizeHandler>();
    blank.setActive(true);
    // The picture is found and stored even though it has no texture; only the resizing is skipped.
    EXPECT_EQ(handler._guiTexture.get(), &picture);
    EXPECT_EQ(picture.pixelInset, engine::Rect(1.0f, 2.0f, 3.0f, 4.0f));

    auto& bare = engine.world().createObject("Bare").addComponent<GUISizeHandler>();
    EXPECT_EQ(bare._guiTexture.get(), nullptr);
    // Called directly to show that it copes with an empty picture reference.
    bare.resizeTexture();
    engine.runFrames(1);
}

}  // namespace
