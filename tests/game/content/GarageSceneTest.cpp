#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GameContent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Display.h"
#include "game/core/GameEnums.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/core/StoredKeys.h"
#include "game/menus/TrainSelectionHandler.h"

namespace {

// Pixels from the bottom-left of a 1280 x 800 screen.
constexpr const char* kRightArrow = "1185 400";
constexpr const char* kBuyAndPlay = "1090 78";  // Play takes Buy's place once the boat is owned
constexpr const char* kNoticeClose = "640 315";

std::string tap(double at, const char* where) {
    return std::to_string(at) + " pointer move " + where + "\n" + std::to_string(at + 0.05) + " pointer down 0\n" +
           std::to_string(at + 0.1) + " pointer up 0\n";
}

// The garage as the program builds it, driven by presses on the screen.
class GarageScene : public ::testing::Test {
protected:
    engine::AudioSystem audio{std::make_unique<engine::HeadlessAudioBackend>()};
    engine::Engine engine;
    engine::Display display{engine, std::make_unique<engine::HeadlessRenderBackend>()};

    void open(int coins, const std::string& script) {
        GameEnums::resetRunValues();
        engine.addModule(audio);
        engine.settings().setInt(StoredKeys::AvailableCoins, coins);
        engine.setInputBackend(engine::ScriptedInputBackend::fromString(script, "test script"));
        engine.input().setScreenSize(1280, 800);
        content::registerAll(engine);
        // The level selection is built elsewhere; any scene by that name will do here.
        if (!engine.hasScene(SceneNames::Scene::LevelSelection))
            engine.registerScene(SceneNames::Scene::LevelSelection, [](engine::Engine& e) { e.world().createObject("Empty"); });
        engine.loadSceneNow(SceneNames::Scene::TrainSelection);
    }
};

TEST_F(GarageScene, BrowseBuyTheSecondSubmarineAndPlayIt) {
    open(3000, tap(0.5, kRightArrow) + tap(1.2, kBuyAndPlay) + tap(2.0, kBuyAndPlay));
    engine.runFor(0.3);
    TrainSelectionHandler* garage = TrainSelectionHandler::Instance();
    ASSERT_NE(garage, nullptr);
    EXPECT_TRUE(garage->playBtn->gameObject().activeSelf()) << "the first boat, owned from the start";
    EXPECT_FALSE(garage->lockTexture->gameObject().activeSelf());
    engine.runFor(0.7);
    EXPECT_EQ(GameEnums::i_CurrentTrainSelected, 1);
    EXPECT_FALSE(garage->playBtn->gameObject().activeSelf());
    EXPECT_TRUE(garage->lockTexture->gameObject().activeSelf());
    EXPECT_EQ(garage->totalCoins->text, "3000");
    engine.runFor(0.7);
    EXPECT_EQ(GameManager::instance->totalCoins, 0);
    EXPECT_EQ(engine.settings().getString(StoredKeys::Trains), "1#1#0#0#0#0");
    EXPECT_TRUE(garage->playBtn->gameObject().activeSelf());
    EXPECT_FALSE(garage->buyBtn->gameObject().activeSelf());
    engine.runFor(1.0);
    EXPECT_EQ(engine.activeSceneName(), SceneNames::Scene::LevelSelection);
    EXPECT_EQ(GameEnums::i_CurrentTrainSelected, 1) << "the level takes the submarine bought";
}

TEST_F(GarageScene, TooFewCoinsShowTheNoticeWhichItsButtonCloses) {
    open(2999, tap(0.5, kRightArrow) + tap(1.2, kBuyAndPlay) + tap(2.5, kNoticeClose));
    engine.runFor(2.0);
    TrainSelectionHandler* garage = TrainSelectionHandler::Instance();
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(GameEnums::i_CurrentTrainSelected, 1);
    EXPECT_TRUE(garage->NEC->activeSelf());
    EXPECT_EQ(GameManager::instance->totalCoins, 2999);
    EXPECT_EQ(engine.settings().getString(StoredKeys::Trains), "1#0#0#0#0#0");
    engine.runFor(1.0);
    EXPECT_FALSE(garage->NEC->activeSelf());
    EXPECT_EQ(engine.activeSceneName(), SceneNames::Scene::TrainSelection);
}

}  // namespace
