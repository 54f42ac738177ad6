#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/runtime/Engine.h"
#include "game/core/SceneNames.h"
#include "game/services/SoundManager.h"
#include "game/core/Coins.h"
#include "game/core/GameManager.h"
#include "game/core/StoredKeys.h"

namespace {

class ProgressStore : public ::testing::Test {
protected:
    engine::AudioSystem audio{std::make_unique<engine::HeadlessAudioBackend>()};
    engine::Engine engine;
    engine::SettingsStore& settings = engine.settings();

    void SetUp() override {
        GameEnums::resetRunValues();
        engine.addModule(audio);
        auto& sound = engine.world().createObject(SceneNames::Object::SoundManager).addComponent<SoundManager>();
        auto& impact = engine.world().createObject("ImpactSource").addComponent<engine::AudioSource>();
        impact.setClip(audio.clips().get("impact"));
        sound.ImpactSource = &impact;
    }

    GameManager& startStore() {
        auto& store = engine.world().createObject("GameManager").addComponent<GameManager>();
        engine.tick();
        return store;
    }
};

TEST_F(ProgressStore, VeryFirstStartWritesTheFirstValues) {
    GameManager& store = startStore();
    EXPECT_EQ(settings.getInt(StoredKeys::AvailableCoins), 1000);
    EXPECT_EQ(settings.getInt(StoredKeys::TotalCoins), 1000);
    EXPECT_EQ(settings.getInt(StoredKeys::Train1), 1);
    EXPECT_EQ(settings.getString(StoredKeys::Trains), "1#0#0#0#0#0");
    EXPECT_EQ(store.totalCoins, 1000);
    EXPECT_TRUE(store.owns(0));
    EXPECT_FALSE(store.owns(1));
    EXPECT_TRUE(engine.screenNeverSleeps());
}

TEST_F(ProgressStore, ALaterStartLoadsTheBalanceAndEachRefreshCreditsThePendingAmount) {
    settings.setInt(StoredKeys::AvailableCoins, 5000);
    settings.setString(StoredKeys::Trains, "1#1#0#0#0#1");
    GameManager& store = startStore();
    EXPECT_EQ(store.totalCoins, 5000);
    EXPECT_EQ(store.TRAINS, (std::vector<std::string>{"1", "1", "0", "0", "0", "1"}));
    EXPECT_FALSE(settings.hasKey(StoredKeys::TotalCoins)) << "not a first start";

    store.CollectedCoins = 7200;
    store.GetFromSavekeeps();
    EXPECT_EQ(settings.getInt(StoredKeys::AvailableCoins), 12200);
    store.GetFromSavekeeps();  // the pending amount is not cleared
    EXPECT_EQ(settings.getInt(StoredKeys::AvailableCoins), 19400);
    EXPECT_EQ(store.totalCoins, 19400);
}

// A refresh credits the pending amount up to the ceiling; a damaged
// negative balance is read as nought before the credit.
TEST_F(ProgressStore, ARefreshCreditsUpToTheCeilingAndNeverLeavesTheBalanceNegative) {
    struct Case {
        int stored;
        int after;
    };
    for (const Case c : {Case{Coins::kCeiling - 5, Coins::kCeiling}, Case{-1903458296, 7200}}) {
        SCOPED_TRACE(c.stored);
        settings.setInt(StoredKeys::AvailableCoins, c.stored);
        GameManager& store = startStore();
        store.CollectedCoins = 7200;
        store.GetFromSavekeeps();
        EXPECT_EQ(settings.getInt(StoredKeys::AvailableCoins), c.after);
        EXPECT_EQ(store.totalCoins, c.after);
        engine.world().destroy(store.gameObject());
        engine.tick();
    }
}

struct PurchaseCase {
    const char* name;
    int balance;
    int cost;
    int expectedBalance;
    const char* expectedTrains;
};

class Purchases : public ProgressStore, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(Purchases, PayFromTheBalanceOrChangeNothing) {
    const auto& c = GetParam();
    settings.setInt(StoredKeys::AvailableCoins, c.balance);
    settings.setInt(StoredKeys::TotalCoins, c.balance);
    GameManager& store = startStore();
    store.RequestToBuyTrain(c.cost, 2, GAME_STATE::TRAIN_SELECTION);
    EXPECT_EQ(store.totalCoins, c.expectedBalance);
    EXPECT_EQ(settings.getInt(StoredKeys::AvailableCoins), c.expectedBalance);
    EXPECT_EQ(settings.getInt(StoredKeys::TotalCoins), c.expectedBalance);
    EXPECT_EQ(settings.getString(StoredKeys::Trains), c.expectedTrains);
    // A refused purchase sounds the impact half a second later.
    bool refused = c.balance < c.cost;
    engine.runFor(0.45);
    EXPECT_FALSE(audio.headless()->played("impact"));
    engine.runFor(0.1);
    EXPECT_EQ(audio.headless()->played("impact"), refused);
}

INSTANTIATE_TEST_SUITE_P(Cases, Purchases,
                         ::testing::Values(PurchaseCase{"ExactlyEnough", 25000, 25000, 0, "1#0#1#0#0#0"},
                                           PurchaseCase{"OneCoinShort", 24999, 25000, 24999, "1#0#0#0#0#0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressStore, OnlyTheGarageStateMarksASubmarineOwned) {
    GameManager& store = startStore();
    store.SetCurrentValueToDB(4, static_cast<GAME_STATE>(1));
    EXPECT_EQ(settings.getString(StoredKeys::Trains), "1#0#0#0#0#0");
    store.SetCurrentValueToDB(4, GAME_STATE::TRAIN_SELECTION);
    EXPECT_EQ(settings.getString(StoredKeys::Trains), "1#0#0#0#1#0");
}

TEST_F(ProgressStore, ALaterCopyRemovesItselfAndTheFirstSurvivesSceneLoads) {
    engine.registerScene(SceneNames::Scene::Menu, [](engine::Engine& e) {
        e.world().createObject("GameManager").addComponent<GameManager>();
    });
    engine.loadSceneNow(SceneNames::Scene::Menu);
    engine.tick();
    GameManager* first = GameManager::instance.get();
    ASSERT_NE(first, nullptr);
    first->totalCoins = 4242;
    engine.loadScene(SceneNames::Scene::Menu);
    engine.runFrames(2);
    EXPECT_EQ(GameManager::instance.get(), first);
    EXPECT_EQ(engine.world().findObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(GameManager::Instance()->totalCoins, 4242);
}

}  // namespace
