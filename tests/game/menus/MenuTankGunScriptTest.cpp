/*
 * Fires the menu gun's shot in a small scene and checks that its turning stops, the flash and
 * blast come at once, and the menu music returns after a delay.
 */
#include <gtest/gtest.h>

#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "game/menus/MenuTankGunScript.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

class MenuTankGunTest : public ::testing::Test, protected menutest::MenuFixture {};

TEST_F(MenuTankGunTest, TheShotFlashesSoundsTheBlastAndBringsTheMusicBackAfterFourTenths) {
    auto& gun = engine.world().createObject("Gun");
    auto& turn = gun.addComponent<engine::Animator>(
        engine::AnimatorController::single(std::make_shared<engine::AnimationClip>("Turn")));
    auto& script = gun.addComponent<MenuTankGunScript>();
    auto& flash = engine.world().createObject("Flash");
    flash.setActive(false);
    script.fireParticle = &flash;
    engine.tick();
    // Another track goes on first, so the return to track 0 can be seen.
    sound->startBackGoundMusic(2);  // the gun is turning

    script.showMenu();
    EXPECT_FALSE(turn.enabled());
    EXPECT_TRUE(flash.activeSelf());
    EXPECT_EQ(recorder.playCount("blast"), 1u);
    engine.runFor(0.35);
    EXPECT_EQ(musicTrack(), 2);
    // The two runs bracket the delay: 0.35 s is before it, 0.45 s after.
    engine.runFor(0.1);
    EXPECT_EQ(musicTrack(), 0);
}

}  // namespace
