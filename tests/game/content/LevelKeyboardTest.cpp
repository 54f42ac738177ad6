// A level played without a pointer: the window losing focus pauses it, and
// the pause page works from the keys while the arrows and Return still steer
// and fire once the level is back in play.

#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "content/levels/LevelScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Display.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameEnums.h"
#include "game/core/GameManger.h"
#include "game/player/VexTankGunController.h"

namespace {

class LevelKeyboard : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the display goes before the engine it refers to,
    // and the engine before the physics and audio modules added to it in open.
    engine::AudioSystem audio{std::make_unique<engine::HeadlessAudioBackend>()};
    engine::PhysicsWorld physics;
    engine::Engine engine;
    engine::Display display{engine, std::make_unique<engine::HeadlessRenderBackend>()};

    void open(const std::string& scene, const std::string& script) {
        // The run values are reached without any object, so they could carry over from an earlier
        // test in the same process into the scene loaded below.
        GameEnums::resetRunValues();
        engine.addModule(physics);
        engine.addModule(audio);
        engine.setInputBackend(engine::ScriptedInputBackend::fromString(script, "test script"));
        engine.input().setScreenSize(1280, 800);
        content::registerAll(engine);
        content::prepareToOpen(scene);
        engine.loadSceneNow(scene);
        engine.tick();
        // A failed ASSERT leaves only this helper; the calling test carries on regardless.
        ASSERT_NE(GameManger::instance.get(), nullptr);
    }
    // Asks for three signs at once, the page shown, the pause state and stopped time, so a
    // half-finished pause counts as not paused. A missing page gives false as well.
    bool paused() {
        engine::GameObject* page = GameManger::instance->pausePage.get();
        return page && page->activeSelf() && GameManger::instance->buttonClick == GameState::pauseState &&
               engine.time().timeScale() == 0.0f;
    }
    std::string focused() {
        engine::Selectable* s = display.ui().focus().focused();
        return s ? s->gameObject().name() : "";
    }
    // Seconds since the last air strike: small just after one.
    double sinceAirStrike() { return VexTankGunController::instance->jetPlaneLoadingTime; }
};

TEST_F(LevelKeyboard, SwitchingAwayPausesTheLevelUntilThePlayerPressesResumeFromTheKeys) {
    open("Level3",
         "1.0 focus lost\n"
         "1.5 focus gained\n"
         "2.0 key down DownArrow\n"
         "2.1 key up DownArrow\n"
         "2.5 key down Return\n"
         "2.6 key up Return\n"
         "3.0 key down UpArrow\n"
         "3.5 key up UpArrow\n"
         "4.0 key down Return\n"
         "4.1 key up Return\n");
    ASSERT_NE(VexTankGunController::instance.get(), nullptr);
    // Leaves the clock near 0.95 s, just short of the focus loss at 1.0. The later runs bring it
    // to about 1.05, 1.55, 2.25, 2.85, 3.25 and 4.45 s, each past the script event it checks;
    // changing one length shifts all the checks behind it.
    engine.runFor(0.95);
    EXPECT_FALSE(paused());
    engine.runFor(0.1);
    EXPECT_TRUE(paused()) << "losing focus opens the pause page";
    engine.runFor(0.5);
    EXPECT_TRUE(paused()) << "coming back does not resume by itself";

    engine.runFor(0.7);
    EXPECT_EQ(focused(), "ResumeButton") << "the first arrow shows the focus on the pause page";
    EXPECT_FALSE(engine.input().getKey(engine::Key::DownArrow));
    engine.runFor(0.6);
    EXPECT_FALSE(paused()) << "Return on Resume plays on";
    EXPECT_GT(sinceAirStrike(), 30.0) << "the same Return did not also call an air strike";

    engine.runFor(0.4);
    EXPECT_EQ(focused(), "");
    EXPECT_EQ(engine.input().getAxisRaw("Vertical"), 1.0f) << "in play the arrows steer";
    engine.runFor(1.2);
    // The second Return goes down at 4.0 and the clock reads about 4.45, so a strike it called is
    // less than half a second old.
    EXPECT_LT(sinceAirStrike(), 1.0) << "in play Return calls the air strike";
}

TEST_F(LevelKeyboard, LosingFocusOnAResultPageLeavesItAlone) {
    open("Level3", "1.0 focus lost\n");
    engine.runFor(0.5);
    GameManger::instance->showLevelWinPopUp();
    // Takes the clock from about 0.5 to 1.5, past the focus loss at 1.0, with the win already
    // declared.
    engine.runFor(1.0);
    EXPECT_FALSE(GameManger::instance->pausePage->activeSelf());
    EXPECT_EQ(GameManger::instance->buttonClick, GameState::levelWinState);
}

}  // namespace
