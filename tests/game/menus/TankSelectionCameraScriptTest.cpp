#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "game/menus/TankSelectionCameraScript.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

class MenuCameraTest : public ::testing::Test, protected menutest::MenuFixture {};

TEST_F(MenuCameraTest, StartsTheMenuMusicAndHalfASecondAfterItsCueTakesTheMenuViewAndShowsTheMenu) {
    sound->startBackGoundMusic(1);
    auto& camera = engine.world().createObject("Camera");
    // A path that would keep moving the camera if the animator stayed on.
    auto path = std::make_shared<engine::AnimationClip>("Path", true);
    path->positionKey("", 0.0f, {0, 10, 0}).positionKey("", 2.0f, {20, 10, 0});
    auto& animator = camera.addComponent<engine::Animator>(engine::AnimatorController::single(path));
    auto& script = camera.addComponent<TankSelectionCameraScript>();
    auto& menu = engine.world().createObject("Menu");
    menu.setActive(false);
    script.Menu = &menu;
    engine.tick();
    EXPECT_EQ(musicTrack(), 0);

    script.showMenu();
    engine.runFor(0.45);
    EXPECT_FALSE(menu.activeSelf());
    EXPECT_TRUE(animator.enabled());
    engine.runFor(0.1);
    EXPECT_TRUE(menu.activeSelf());
    EXPECT_FALSE(animator.enabled());
    engine.runFor(1.0);  // and the camera stays put
    const glm::vec3 at = camera.transform().position();
    EXPECT_NEAR(at.x, 0.6f, 1e-5f);
    EXPECT_NEAR(at.y, 1.5f, 1e-5f);
    EXPECT_NEAR(at.z, -18.8f, 1e-5f);
    const glm::quat expected = engine::Transform::fromEuler({10.0f, -6.7f, 0.0f});
    EXPECT_NEAR(std::abs(glm::dot(camera.transform().rotation(), expected)), 1.0f, 1e-6f);
    // Looking down a little and to the left, along the view the menu is laid out for.
    EXPECT_LT(camera.transform().forward().y, 0.0f);
    EXPECT_LT(camera.transform().forward().x, 0.0f);
}

}  // namespace
