/*
 * Checks the intro boat: its tracks scroll and its wheel turns with game time until
 * stopTankMovement sets the static stopTank, which holds them still. buildBoat wires the tracks,
 * gun, wheel and a menu together and runs one frame. Tests then advance time and compare texture
 * offsets and the wheel's angle with expected or earlier values. stopTank outlives an engine; the
 * fixture's constructor clears it, so a test that wants it set from the start must do so before
 * buildBoat.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/FadeEffectHandler.h"
#include "game/menus/MenuManager.h"
#include "game/menus/MenuTankScript.h"
#include "game/menus/MenutankWheelRotate.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

class MenuTankTest : public ::testing::Test, protected menutest::MenuFixture {
protected:
    MenuTankScript* tank = nullptr;
    engine::MeshRenderer* left = nullptr;
    engine::MeshRenderer* right = nullptr;
    engine::Animator* gunTurn = nullptr;
    engine::GameObject* wheel = nullptr;
    FadeEffectHandler* reveal = nullptr;

    // A material of its own for each track keeps the two sets of offsets apart.
    engine::MeshRenderer& track(const char* name) {
        return engine.world().createObject(name).addComponent<engine::MeshRenderer>(
            std::make_shared<engine::Material>(name));
    }

    // One boat of the intro: two tracks, a gun, a wheel, and the menu it reveals.
    void buildBoat() {
        engine::World& world = engine.world();
        auto& boat = world.createObject("Boat");
        boat.addComponent<engine::Animator>(
            engine::AnimatorController::single(std::make_shared<engine::AnimationClip>("Glide", true)));
        tank = &boat.addComponent<MenuTankScript>();
        left = &track("Left");
        right = &track("Right");
        auto& gun = world.createObject("Gun");
        gunTurn = &gun.addComponent<engine::Animator>(
            engine::AnimatorController::single(std::make_shared<engine::AnimationClip>("Turn")));
        // Off at the start, so that finding it on later is the work of moveGun.
        gunTurn->setEnabled(false);
        tank->leftTrackMesh = &left->gameObject();
        tank->rightTrackMesh = &right->gameObject();
        tank->maniGun = &gun;
        wheel = &world.createObject("Wheel");
        wheel->addComponent<MenutankWheelRotate>();

        // Stopping the boat runs initUI on this menu, which enables the fade in slot 9.
        auto& menu = world.createObject("Menu").addComponent<MenuManager>();
        menu.menuUI.resize(10);
        auto& band = world.createObject("Band");
        band.addComponent<engine::RectTransform>();
        band.addComponent<engine::Image>();
        reveal = &band.addComponent<FadeEffectHandler>();
        reveal->setEnabled(false);
        menu.menuUI[9] = &band;
        engine.tick();
    }

    glm::vec2 offset(engine::MeshRenderer* r, const char* texture) { return r->material()->textureOffset(texture); }
    // The unsigned angle of the whole rotation. It says nothing about direction and folds back
    // past a full turn, so differences hold just for short runs such as 150 degrees in a second.
    float wheelTurn() { return glm::degrees(glm::angle(wheel->transform().rotation())); }
};

TEST_F(MenuTankTest, TracksScrollASixthAUnitASecondOfGameTimeAndWheelsTurnAboutTheirX) {
    buildBoat();
    // buildBoat has run a frame already, so the wheel may not stand at zero.
    const float before = wheelTurn();
    engine.runFor(1.0);
    EXPECT_NEAR(wheelTurn() - before, 150.0f, 0.01f);
    const glm::vec3 axis = glm::axis(wheel->transform().rotation());
    EXPECT_NEAR(std::abs(axis.x), 1.0f, 1e-4f);
    // Offsets follow total game time, including the frame in buildBoat: at 1.2 s the value is 1.2
    // / 6 = 0.2.
    const float expected = static_cast<float>(engine.time().time() / 6.0);
    for (engine::MeshRenderer* r : {left, right})
        for (const char* texture : {engine::Material::kMainTex, engine::Material::kBumpMap}) {
            EXPECT_NEAR(offset(r, texture).x, expected, 1e-5f) << r->gameObject().name() << ' ' << texture;
            EXPECT_EQ(offset(r, texture).y, 0.0f);
        }

    engine.time().setTimeScale(0.0f);  // the exit prompt stops the intro
    const glm::vec2 paused = offset(left, engine::Material::kMainTex);
    const float turned = wheelTurn();
    engine.runFrames(20);
    EXPECT_EQ(offset(left, engine::Material::kMainTex), paused);
    EXPECT_FLOAT_EQ(wheelTurn(), turned);
}

TEST_F(MenuTankTest, StoppingFreezesTheBoatRevealsTheMenuAndThenTheGunTurns) {
    buildBoat();
    engine.runFor(0.5);
    tank->stopTankMovement();
    EXPECT_TRUE(MenuTankScript::stopTank);
    EXPECT_FALSE(tank->getComponent<engine::Animator>()->enabled());
    EXPECT_EQ(musicTrack(), 3);
    // Taken right after the stop with no frame between, so a single further scroll step would
    // show.
    const glm::vec2 stoppedAt = offset(left, engine::Material::kMainTex);
    const float turned = wheelTurn();
    // The reveal takes a frame, as the coroutine waits before enabling the fade.
    engine.tick();
    EXPECT_TRUE(reveal->enabled()) << "initUI ran on the menu";
    engine.runFor(1.0);
    EXPECT_EQ(offset(left, engine::Material::kMainTex), stoppedAt);
    EXPECT_FLOAT_EQ(wheelTurn(), turned);

    tank->moveGun();
    EXPECT_TRUE(gunTurn->enabled());
    EXPECT_EQ(musicTrack(), 2);
}

TEST_F(MenuTankTest, OnALaterVisitTheTracksAndWheelsStayStill) {
    // Set after the fixture's constructor has cleared it and before the first frame, so the
    // offsets must be exactly zero.
    MenuTankScript::stopTank = true;  // the boat stopped on the first visit
    buildBoat();
    engine.runFor(1.0);
    EXPECT_EQ(offset(left, engine::Material::kMainTex), glm::vec2(0.0f));
    EXPECT_FLOAT_EQ(wheelTurn(), 0.0f);
    EXPECT_EQ(MenuTankScript::instance.get(), tank);
}

}  // namespace
