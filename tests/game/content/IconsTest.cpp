// The game's button pictures share one texture, each drawn in its own place.

#include "content/common/Icons.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>

#include "engine/ui/Image.h"
#include "tests/game/content/OpenedLevel.h"

namespace {

TEST(Icons, EveryButtonPictureIsItsOwnPaintedPartOfTheOneAtlas) {
    namespace icons = content::icons;
    // Pairs each getter with a name for the failure messages. A new button picture has to be added
    // here to be checked against the others.
    const std::pair<const char*, std::function<std::shared_ptr<engine::Sprite>()>> pictures[] = {
        {"binoculars", icons::binoculars}, {"pause", icons::pause},     {"shell", icons::shell},
        {"air strike", icons::airStrike},  {"missile", icons::missile}, {"machine gun", icons::machineGun},
        {"coin", icons::coin},             {"bubbles", icons::bubbles}, {"share", icons::share},
        {"star", icons::star},             {"ring", icons::ring},       {"disc", icons::disc},
        {"arrow", icons::arrow},           {"sound on", icons::soundOn}, {"sound off", icons::soundOff}};
    // Compared by pointer below, so a second texture with the same pixels would not pass.
    const std::shared_ptr<engine::Texture>& atlas = icons::atlas().texture();
    std::vector<engine::Rect> seen;
    for (const auto& [name, get] : pictures) {
        SCOPED_TRACE(name);
        const std::shared_ptr<engine::Sprite> sprite = get();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->texture, atlas);
        const engine::Rect r = sprite->pixels;
        // Each rectangle is tested against those before it, which covers every pair once. The
        // comparisons are strict, so rectangles that merely share an edge pass: one ending at 64
        // and one starting at 64 do not overlap.
        for (const engine::Rect& other : seen)
            EXPECT_FALSE(r.x < other.xMax() && other.x < r.xMax() && r.y < other.yMax() && other.y < r.yMax());
        seen.push_back(r);
        // Something is painted inside, and nothing on the row above or the column left of it.
        int opaque = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
                if (atlas->pixel(x, y).a > 0.5f) ++opaque;
        // More than a twentieth of the area must be opaque: a 64 by 64 picture has 4096 pixels,
        // and 4096 / 20 is 204, so it needs at least 205.
        EXPECT_GT(opaque, static_cast<int>(r.width * r.height) / 20);
        // Paint on this border could bleed into the icon's edge when the texture is filtered. The
        // check reads one pixel outside the rectangle, so a picture needs a free row and column
        // before it in the atlas.
        for (int i = 0; i < static_cast<int>(r.width); ++i)
            EXPECT_EQ(atlas->pixel(static_cast<int>(r.x) + i, static_cast<int>(r.y) - 1).a, 0.0f);
        for (int i = 0; i < static_cast<int>(r.height); ++i)
            EXPECT_EQ(atlas->pixel(static_cast<int>(r.x) - 1, static_cast<int>(r.y) + i).a, 0.0f);
    }
}

// A level's HUD draws every button picture from the atlas: its overlay holds no texture of one icon.
TEST(Icons, TheHudDrawsItsPicturesFromTheAtlas) {
    OpenedLevel level(2);
    level.engine.runFor(1.0, [] {});
    const engine::RenderFrame& frame = level.display.render().lastFrame();
    const std::shared_ptr<engine::Texture>& atlas = content::icons::atlas().texture();
    int fromAtlas = 0;
    const std::set<std::string> pictureNames = {"Ring", "Disc", "Coin", "Pause", "Binoculars", "Shell", "AirStrike",
                                                "Missile", "MachineGun", "Arrow", "Bubbles"};
    // A batch can hold several textures, so each one is looked at by name.
    for (const auto& batch : frame.overlayBatches)
        for (const auto& t : batch.textures) {
            EXPECT_EQ(pictureNames.count(t->name()), 0u) << t->name() << " is a picture of its own";
            if (t == atlas) ++fromAtlas;
        }
    // Without this an empty overlay would pass, since the name check above has nothing to refuse
    // when no texture was drawn.
    EXPECT_GE(fromAtlas, 1);
    // The frame only shows that something used the atlas; these lookups tie it to particular
    // controls.
    for (const char* name : {"HUD/FireButton/FireButtonIcon", "HUD/PauseButton/PauseIcon", "HUD/BinocularButton/BinocularIcon",
                             "HUD/MissileButton/MissileButtonIcon", "HUD/Joystick"}) {
        engine::GameObject* o = level.world().find(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_EQ(o->getComponent<engine::Image>()->sprite->texture, atlas) << name;
    }
}

}  // namespace
