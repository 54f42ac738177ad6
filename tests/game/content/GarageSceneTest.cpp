/*
 * Checks buying, refusal, the paying links and the freed camera in the submarine garage by feeding
 * timed pointer and touch input to a headless engine. Each test writes its whole script first,
 * then advances the clock in steps that stop between two inputs, so the checks after a step see
 * what the last input did. Script times count from the start of the run while runFor takes
 * durations, so changing one step shifts the checkpoints after it. Results are read from the
 * scene's handler, the run-wide game values and the stored settings.
 */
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
#include "engine/device/UrlOpener.h"
#include "game/menus/TrainSelectionCamera.h"
#include "game/menus/TrainSelectionHandler.h"
#include "game/services/StoreLinks.h"

namespace {

// Pixels from the bottom-left of a 1280 x 800 screen.
constexpr const char* kRightArrow = "1185 400";
constexpr const char* kBuyAndPlay = "1090 78";  // Play takes Buy's place once the boat is owned
constexpr const char* kNoticeClose = "640 315";
constexpr const char* kVideos = "1116 674";
constexpr const char* kAdvert = "1116 580";
constexpr const char* kRateOffer = "140 70";
constexpr const char* kRate = "525 305";
constexpr const char* kLook = "350 70";

// One press as three script lines: tap(0.5, kRightArrow) moves at 0.5, presses at 0.55 and
// releases at 0.6. The closing newline lets presses be joined with +.
std::string tap(double at, const char* where) {
    return std::to_string(at) + " pointer move " + where + "\n" + std::to_string(at + 0.05) + " pointer down 0\n" +
           std::to_string(at + 0.1) + " pointer up 0\n";
}

// The garage as the program builds it, driven by presses on the screen.
class GarageScene : public ::testing::Test {
protected:
    // Declared before the engine, so it is destroyed after the engine it is registered with; the
    // display refers to the engine and is destroyed before it.
    engine::AudioSystem audio{std::make_unique<engine::HeadlessAudioBackend>()};
    engine::Engine engine;
    engine::Display display{engine, std::make_unique<engine::HeadlessRenderBackend>()};

    void open(int coins, const std::string& script) {
        // These values are static and outlive a test, so the boat picked by an earlier test could
        // otherwise still be selected.
        GameEnums::resetRunValues();
        engine.addModule(audio);
        // The balance must be stored before the scene loads, so that the garage opens with it.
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
    // The presses start at 0.5, 1.2 and 2.0 s and the checks fall at 0.3, 1.0, 1.7 and 2.7 s. The
    // balance equals the second boat's price, so buying must leave exactly 0.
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
    // The flags are joined by #, and the second has turned from 0 to 1 with the purchase; the
    // first was owned already.
    EXPECT_EQ(engine.settings().getString(StoredKeys::Trains), "1#1#0#0#0#0");
    EXPECT_TRUE(garage->playBtn->gameObject().activeSelf());
    EXPECT_FALSE(garage->buyBtn->gameObject().activeSelf());
    engine.runFor(1.0);
    EXPECT_EQ(engine.activeSceneName(), SceneNames::Scene::LevelSelection);
    EXPECT_EQ(GameEnums::i_CurrentTrainSelected, 1) << "the level takes the submarine bought";
}

TEST_F(GarageScene, TooFewCoinsShowTheNoticeWhichItsButtonCloses) {
    // One coin short of the price, the closest balance that must be refused. The first step ends
    // at 2.0 s, after the refused purchase and before the press at 2.5 s that closes the notice.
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

TEST_F(GarageScene, TheLinksPayOnceTheOfferOpensTheRatingAndLookLetsASwipeMoveTheCamera) {
    // A finger drags 50 pixels right over the stage after LOOK.
    const std::string drag = "3.9 touch begin 0 800 400\n4.0 touch move 0 850 400\n4.1 touch end 0 850 400\n";
    open(1000, tap(0.5, kVideos) + tap(1.0, kAdvert) + tap(1.5, kRateOffer) + tap(2.0, kRate) + tap(3.0, kLook) + drag);
    engine.runFor(0.3);
    TrainSelectionHandler* garage = TrainSelectionHandler::Instance();
    ASSERT_NE(garage, nullptr);
    auto* camera = engine.world().findObjectOfType<TrainSelectionCamera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->trainSelectionUI->activeSelf()) << "the camera shows the page";
    const glm::vec3 rest = camera->_Target->transform().localPosition();
    EXPECT_NE(garage->crossImageSprite->sprite, nullptr) << "the advert has its own picture";
    EXPECT_EQ(garage->rateme_text->text, TrainSelectionHandler::kRateMeText);

    engine.runFor(0.5);
    // 1000 at the start plus 3000 for the video link; the advert then adds 5000 to reach 9000.
    EXPECT_EQ(GameManager::instance->totalCoins, 4000);
    EXPECT_FALSE(garage->youTubeBtn->activeSelf());
    engine.runFor(0.5);
    EXPECT_EQ(GameManager::instance->totalCoins, 9000);
    EXPECT_FALSE(garage->otherGameAdvt->activeSelf());
    EXPECT_EQ(garage->totalCoins->text, "9000");
    engine.runFor(0.5);
    EXPECT_TRUE(garage->RateUsPopUp->activeSelf());
    engine.runFor(0.6);
    EXPECT_FALSE(garage->RateUsPopUp->activeSelf());
    EXPECT_EQ(engine.settings().getInt(StoredKeys::RateDone), 1);
    // The cast throws if the engine holds another kind of opener, which fails the test. The list
    // must match the order of the presses: videos, advert, rating.
    const auto& opened = dynamic_cast<engine::RecordingUrlOpener&>(engine.urlOpener()).opened();
    EXPECT_EQ(opened, (std::vector<std::string>{StoreLinks::videoChannelPage(), StoreLinks::developerPage(),
                                                StoreLinks::appDetailsPage()}));

    EXPECT_FALSE(garage->isCamRotation);
    // Stops at 3.8 s, after LOOK at 3.0 and before the finger lands at 3.9, so the anchor must not
    // have moved yet.
    engine.runFor(1.4);
    EXPECT_TRUE(garage->isCamRotation) << "LOOK frees the camera at once";
    EXPECT_EQ(camera->_Target->transform().localPosition(), rest);
    engine.runFor(0.4);
    const glm::vec3 moved = camera->_Target->transform().localPosition();
    // The drag of 50 pixels moves the anchor 1 unit, or 0.02 a pixel, and being level it leaves
    // the height alone.
    EXPECT_NEAR(moved.x - rest.x, 1.0f, 1e-3f);
    EXPECT_NEAR(moved.y, rest.y, 1e-3f);
    engine.runFor(3.0);
    EXPECT_LT(glm::distance(camera->transform().position(), camera->_Target->transform().position()), 0.01f)
        << "the camera glides to the moved anchor";
    EXPECT_EQ(engine.activeSceneName(), SceneNames::Scene::TrainSelection);
}

}  // namespace
