/*
 * Checks the menu screen through its start-up, exit prompt, Play button and two coroutines, with
 * the rating panel as a rival for the back key. The inherited MenuFixture constructor sets up the
 * engine, audio and sound manager; SetUp then adds the menu with one fading band and ticks once so
 * it has started. Tests act on the menu or press back, run frames, and read the time scale, active
 * flags, scene name and recorded sounds.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/StoredKeys.h"
#include "game/effects/FadeEffectHandler.h"
#include "game/menus/MenuManager.h"
#include "game/services/Sharing.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

class MenuManagerTest : public ::testing::Test, protected menutest::MenuFixture {
protected:
    MenuManager* menu = nullptr;
    engine::GameObject* panel = nullptr;
    engine::Text* coins = nullptr;
    engine::Image* revealed = nullptr;
    FadeEffectHandler* fade = nullptr;

    void SetUp() override {
        engine.settings().setInt(StoredKeys::AvailableCoins, 23450);
        engine.registerScene(SceneNames::Scene::TrainSelection, [](engine::Engine&) {});
        engine::World& world = engine.world();
        auto& object = world.createObject("MenuManager");
        menu = &object.addComponent<MenuManager>();
        panel = &world.createObject("ExitPanel");
        coins = &world.createObject("Coins").addComponent<engine::Text>();
        menu->exitPanel = panel;
        menu->totalCoins = coins;
        menu->menuUI.resize(10);
        // This fills the slot initUI reveals; the other nine stay empty. The fade starts disabled
        // and the image fully transparent, so either one changing shows that the reveal has begun.
        auto& band = world.createObject("Band");
        band.addComponent<engine::RectTransform>();
        revealed = &band.addComponent<engine::Image>();
        fade = &band.addComponent<FadeEffectHandler>();
        fade->fadeTime = 1.0f;
        fade->setEnabled(false);
        revealed->color.a = 0.0f;
        menu->menuUI[9] = &band;
        engine.tick();
    }

    // The flag goes up before the tick because the backend is polled during it, so the press has
    // been handled on return.
    void pressBack() {
        back->pressed = true;
        engine.tick();
    }
};

TEST_F(MenuManagerTest, StartsWithTheBalanceTheMenuMusicAndThePromptHidden) {
    EXPECT_EQ(MenuManager::instance.get(), menu);
    EXPECT_EQ(coins->text, "23450");
    // The source was given clip 1 by the fixture, so index 0 shows that the menu changed the
    // track.
    EXPECT_EQ(musicTrack(), 0);
    EXPECT_TRUE(sound->BackGroundSource->isPlaying());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(menu->soundStagepiece(), soundObject);
}

// The prompt opens on the back key and closes on the back key or on No, the same way.
TEST_F(MenuManagerTest, TheBackKeyOpensThePromptAndTheBackKeyOrNoClosesIt) {
    for (const char* closer : {"back key", "No"}) {
        SCOPED_TRACE(closer);
        pressBack();
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_EQ(engine.time().timeScale(), 0.0f);
        EXPECT_FALSE(soundObject->activeSelf()) << "the menu falls silent";
        EXPECT_FALSE(sound->BackGroundSource->isPlaying());
        if (std::string(closer) == "No")
            menu->ExitPanelNoButton();
        else
            pressBack();
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_EQ(engine.time().timeScale(), 1.0f);
        EXPECT_TRUE(soundObject->activeSelf());
        engine.tick();
    }
    EXPECT_FALSE(engine.quitRequested());
    pressBack();
    menu->ExitPanelYesButton();
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MenuManagerTest, OnlyPlayOpensTheGarageAndClicksAsTheMenuGoes) {
    // The name must match exactly, case and trailing space included. No scene has been loaded, so
    // the active name stays empty.
    for (const char* name : {"", "play", "Play ", "Quit"}) {
        menu->OnClick(name);
        engine.tick();
        EXPECT_EQ(engine.activeSceneName(), "") << '"' << name << '"';
    }
    EXPECT_FALSE(recorder.played("click"));
    EXPECT_EQ(GameEnums::sSceneToBeLoaded, SceneNames::Scene::Menu);

    menu->OnClick("Play");
    // Checked before the tick, so the click is known to start in the call itself and not after the
    // scene change.
    EXPECT_TRUE(recorder.played("click"));
    EXPECT_EQ(GameEnums::sSceneToBeLoaded, SceneNames::Scene::TrainSelection);
    engine.tick();
    EXPECT_EQ(engine.activeSceneName(), SceneNames::Scene::TrainSelection) << "straight there, not through Loading";
}

TEST_F(MenuManagerTest, InitUiRevealsTheMenuAFrameLaterAndASecondStartChangesNothing) {
    menu->startCoroutine("initUI");
    EXPECT_FALSE(fade->enabled());
    engine.tick();
    ASSERT_TRUE(fade->enabled());
    // Half of the one-second fade gives an alpha near 0.5; the tolerance allows for whole frames.
    engine.runFor(0.5);
    const float halfway = revealed->color.a;
    EXPECT_NEAR(halfway, 0.5f, 0.05f);
    menu->startCoroutine("initUI");
    engine.tick();
    // A restart would have dropped the alpha back towards 0.
    EXPECT_GT(revealed->color.a, halfway) << "the fade goes on rather than starting over";
}

TEST_F(MenuManagerTest, TheTweenEndAsksForThreeImpactsSpacedOut) {
    menu->startCoroutine("onTweenComplete");
    // Times are totals from the start, so the loop runs just the difference: 0.65, then 0.15, then
    // 0.6. The last step waits to 10 s to show that no fourth impact follows.
    const struct {
        double until;
        size_t impacts;
    } steps[] = {{0.65, 0}, {0.8, 1}, {1.4, 2}, {2.0, 3}, {10.0, 3}};
    double now = 0.0;
    for (const auto& step : steps) {
        engine.runFor(step.until - now);
        now = step.until;
        EXPECT_EQ(recorder.playCount("impact"), step.impacts) << "at " << now << " s";
    }
}

// The rating panel pauses the menu too; the back key closes it before anything else.
TEST_F(MenuManagerTest, TheBackKeyClosesTheRatingPanelInsteadOfOpeningThePrompt) {
    auto& sharing = engine.world().createObject("Sharing").addComponent<Sharing>();
    sharing.rateUsPanel = &engine.world().createObject("RateUsPanel");
    engine.tick();
    sharing.onRateUsButtonClicked();
    ASSERT_FALSE(soundObject->activeSelf());
    pressBack();
    EXPECT_FALSE(sharing.rateUsPanel->activeSelf());
    EXPECT_FALSE(panel->activeSelf()) << "no prompt";
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_TRUE(soundObject->activeSelf());
    pressBack();
    EXPECT_TRUE(panel->activeSelf()) << "with the panel closed, back opens the prompt";
}

}  // namespace
