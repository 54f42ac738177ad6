#include "game/screens/LC_Script.h"
#include "game/screens/LF_Script.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/device/UrlOpener.h"
#include "engine/runtime/Engine.h"
#include "engine/settings/SettingsStore.h"
#include "engine/settings/SqliteSettingsStore.h"
#include "engine/ui/Text.h"
#include "game/core/Coins.h"
#include "game/core/GameEnums.h"
#include "game/core/GameManager.h"
#include "game/core/GameManger.h"
#include "game/core/SceneNames.h"
#include "game/core/StoredKeys.h"

namespace {

// A level scene with the progress store, the level controller and both
// result pages with their labels, opened under the given scene name (the
// name sets the price of a kill) in a new run each time.
class ResultPages : public ::testing::Test {
protected:
    // Owns the world that the raw pointers below look into, so they are good only until the next
    // open() or run.reset().
    std::unique_ptr<engine::Engine> run;
    GameManger* level = nullptr;
    GameManager* store = nullptr;
    LC_Script* complete = nullptr;
    LF_Script* failed = nullptr;
    std::vector<engine::Text*> won, lost;
    engine::Text* reason = nullptr;
    engine::Text* balance = nullptr;

    // Builds a page that starts hidden, so its script can be wired before the page is shown. Label
    // i goes to the same index in texts, for reading, and in slots, for handing to the page
    // script.
    engine::GameObject& page(const char* name, int labels, std::vector<engine::Text*>& texts,
                             std::vector<engine::Ref<engine::GameObject>>& slots) {
        auto& p = run->world().createObject(name);
        p.setActive(false);
        for (int i = 0; i < labels; ++i) {
            auto& o = run->world().createObject("Label" + std::to_string(i), &p.transform());
            texts.push_back(&o.addComponent<engine::Text>());
            slots.emplace_back(&o);
        }
        return p;
    }

    void open(const std::string& scene) {
        // The run values are static and outlive an engine, so they are reset by hand. The old
        // engine is destroyed before the new one is built, so the two never exist together.
        GameEnums::resetRunValues();
        won.clear();
        lost.clear();
        run.reset();
        run = std::make_unique<engine::Engine>();
        engine::Engine& engine = *run;
        engine.registerScene(SceneNames::Scene::TrainSelection, [](engine::Engine&) {});
        engine.registerScene(scene, [this](engine::Engine&) {
            auto& w = run->world();
            store = &w.createObject("GameManager").addComponent<GameManager>();
            level = &w.createObject("GameManger").addComponent<GameManger>();
            std::vector<engine::Ref<engine::GameObject>> winSlots, loseSlots;
            auto& winPage = page("LevelCompletePage", LC_Script::kLabels, won, winSlots);
            complete = &winPage.addComponent<LC_Script>();
            complete->lc_Coins = winSlots;
            balance = &w.createObject("Balance").addComponent<engine::Text>();
            complete->balanceText = balance;
            auto& losePage = page("LevelFailedPage", LF_Script::kLabels, lost, loseSlots);
            failed = &losePage.addComponent<LF_Script>();
            failed->lf_Coins = loseSlots;
            reason = &w.createObject("Reason").addComponent<engine::Text>();
            failed->reasonText = reason;
            level->levelCompletePage = &winPage;
            level->levelFailedPage = &losePage;
        });
        engine.loadSceneNow(scene);
        engine.tick();
        store = GameManager::instance.get();
    }
    // Sets the state a finished level leaves behind. The time is held in two forms that must
    // agree: 65 seconds left gives min 1, sec 5 and temp_time 65.
    void play(int kills, int killCoins, int secondsLeft) {
        level->enemiesKilledInCurrentLevel = kills;
        level->coinsInCurrentLevel = killCoins;
        level->min = secondsLeft / 60;
        level->sec = secondsLeft % 60;
        level->temp_time = secondsLeft;
    }
    engine::SettingsStore& settings() { return run->settings(); }
    void runFor(double seconds) { run->runFor(seconds); }
};

TEST_F(ResultPages, TheCompletePageCountsTheFiguresInTurnAndLeavesTheReward) {
    struct Case {
        const char* scene;
        int kills, coins, secondsLeft;
        const char* killLine;
        const char* bonusLine;
        int total;
    };
    // The total is the kill coins plus two for each second left: 15000 + 40 x 2 = 15080, and 3000
    // + 65 x 2 = 3130.
    const Case cases[] = {
        {"Level3", 5, 15000, 40, "5X3000", "40secs X 2", 15080},
        {"Level1", 3, 3000, 65, "3 X 1000 ", "65secs X 2", 3130},
        {"Level12", 1, 1000, 10, "1 X 1000 ", "10secs X 2", 1020},  // "Level1" is in its name
        {"Level1", 0, 0, 90, "0 X 1000 ", "90secs X 2", 180},        // no kills: the chain still runs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.kills));
        open(c.scene);
        play(c.kills, c.coins, c.secondsLeft);
        level->showLevelWinPopUp();
        runFor(1.9);
        EXPECT_EQ(won[0]->text, "") << "nothing for the first two seconds";
        runFor(1.2);  // the kills have counted
        EXPECT_EQ(won[0]->text, std::to_string(c.kills));
        EXPECT_EQ(won[3]->text, std::to_string(c.total));
        EXPECT_EQ(store->CollectedCoins, c.total);
        runFor(2.6);  // the coins and the total have paced the rest
        EXPECT_EQ(won[1]->text, c.killLine);
        EXPECT_EQ(won[2]->text, c.bonusLine);
    }
}

TEST_F(ResultPages, TheLevelControllerCreditsTheRewardFiveSecondsOn) {
    open("Level3");
    settings().setInt(StoredKeys::AvailableCoins, 500);
    play(5, 15000, 40);
    level->showLevelWinPopUp();
    // Reading at 4.9 s and again at 5.1 s brackets the five-second mark, so an early or a late
    // credit fails.
    runFor(4.9);
    EXPECT_EQ(settings().getInt(StoredKeys::AvailableCoins), 500);
    runFor(0.2);
    EXPECT_EQ(settings().getInt(StoredKeys::AvailableCoins), 500 + 15080);
    EXPECT_EQ(balance->text, "Your coins: " + std::to_string(500 + 15080)) << "the page shows the credit land";
}

// Each press works on the result of the last: 2000 becomes 6000 and the total 5000 + 6000 = 11000,
// then 6000 becomes 18000 and the total 11000 + 18000 = 29000.
TEST_F(ResultPages, TripleCoinsTriplesTheKillCoinsIntoTheTotalEachPress) {
    open("Level1");
    settings().setInt(StoredKeys::TotalCoins, 5000);
    play(2, 2000, 30);
    complete->Get3xCoins();
    EXPECT_EQ(level->coinsInCurrentLevel, 6000);
    EXPECT_EQ(won[1]->text, "6000");
    EXPECT_EQ(settings().getInt(StoredKeys::TotalCoins), 11000);
    complete->Get3xCoins();
    EXPECT_EQ(level->coinsInCurrentLevel, 18000);
    EXPECT_EQ(settings().getInt(StoredKeys::TotalCoins), 29000);
    const auto& opened = dynamic_cast<engine::RecordingUrlOpener&>(run->urlOpener()).opened();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0].find("/store/apps/developer?id="), std::string::npos);
}

// Showing the page triggers the check, hence the hide and second show. With level 4 current, a
// stored 4 stays as it is, while a stored 2 goes to 3: up by one, not straight to the current
// level.
TEST_F(ResultPages, TheCompletePageRaisesTheUnlockedCountOnlyWhenTheControllerDidNot) {
    open("Level1");
    GameEnums::iCurrentLevel = 4;
    settings().setInt(StoredKeys::UnlockedLevels, 4);
    level->levelCompletePage->setActive(true);
    EXPECT_EQ(settings().getInt(StoredKeys::UnlockedLevels), 4);
    level->levelCompletePage->setActive(false);
    settings().setInt(StoredKeys::UnlockedLevels, 2);
    level->levelCompletePage->setActive(true);
    EXPECT_EQ(settings().getInt(StoredKeys::UnlockedLevels), 3);
}

TEST_F(ResultPages, TheFailedPageSaysWhyAndLeavesAThousandAKill) {
    struct Case {
        const char* what;
        int secondsLeft;
        const char* reason;
    };
    // The 12000 handed to play() are 3000 a kill, yet the page leaves 4 x 1000 = 4000, so it
    // counts from the kills and not from the level's coins.
    for (const Case& c : {Case{"time ran out", 0, LF_Script::kTimeUp}, Case{"sunk with time left", 45, LF_Script::kSunk}}) {
        SCOPED_TRACE(c.what);
        open("Level5");
        play(4, 12000, c.secondsLeft);
        level->showLevelFailPopUp();
        run->tick();
        EXPECT_EQ(reason->text, c.reason);
        runFor(4.0);
        EXPECT_EQ(lost[0]->text, "4");
        EXPECT_EQ(lost[1]->text, "4 X 1000 ") << "a thousand a kill on every level";
        runFor(1.5);
        EXPECT_EQ(store->CollectedCoins, 4000);
        EXPECT_EQ(lost[2]->text, LF_Script::kUpgradeHint);
    }
}

// Each page's timeline: nothing for 2 s, the kills count for 1 s and reach
// their figure at 3 s, the kill-coins line comes at 3.2 s and the last line
// at 4.4 s. A count-up shows the whole number below its figure until it
// ends, so the next one starts on time.
TEST_F(ResultPages, EachCountUpReachesItsFigureWhenItEnds) {
    struct Sample {
        double at;  // seconds after the page opened
        int slot;
        std::string text;
    };
    struct Case {
        const char* what;
        bool win;
        std::vector<Sample> samples;
    };
    const Case cases[] = {
        {"complete page",
         true,
         {{2.95, 0, "4"}, {3.05, 0, "5"}, {3.15, 1, ""}, {3.25, 1, "5X3000"}, {4.35, 2, ""}, {4.45, 2, "40secs X 2"}}},
        {"failed page",
         false,
         {{2.95, 0, "4"}, {3.05, 0, "5"}, {3.15, 1, ""}, {3.25, 1, "5 X 1000 "}, {4.35, 2, ""},
          {4.45, 2, LF_Script::kUpgradeHint}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open("Level3");
        play(5, 15000, 40);
        if (c.win)
            level->showLevelWinPopUp();
        else
            level->showLevelFailPopUp();
        double now = 0.0;
        for (const Sample& s : c.samples) {
            runFor(s.at - now);
            now = s.at;
            const auto& labels = c.win ? won : lost;
            EXPECT_EQ(labels[static_cast<size_t>(s.slot)]->text, s.text) << "slot " << s.slot << " at " << s.at << " s";
        }
    }
}

// "3x Coins" pressed at any moment of the page's timeline: every line
// fills, the kill-coins line ends on the tripled figure, the stored total
// takes it once, and the level's reward is credited unchanged.
TEST_F(ResultPages, TripleCoinsAtAnyMomentLeavesEveryLineAndTheTotalsRight) {
    for (double pressAt : {0.5, 2.5, 3.1, 3.5, 4.1, 4.3, 4.8, 6.0}) {
        SCOPED_TRACE(pressAt);
        open("Level3");
        settings().setInt(StoredKeys::TotalCoins, 19000);
        settings().setInt(StoredKeys::AvailableCoins, 100);
        store->totalCoins = 100;
        play(3, 9000, 129);
        level->showLevelWinPopUp();
        runFor(pressAt);
        complete->Get3xCoins();
        runFor(8.0 - pressAt);
        EXPECT_EQ(won[0]->text, "3");
        EXPECT_EQ(won[1]->text, "27000");
        EXPECT_EQ(won[2]->text, "129secs X 2");
        EXPECT_EQ(won[3]->text, "9258");
        EXPECT_EQ(settings().getInt(StoredKeys::TotalCoins), 19000 + 27000);
        EXPECT_EQ(settings().getInt(StoredKeys::AvailableCoins), 100 + 9258);
    }
}

// However often "3x Coins" is pressed, the kill coins and the stored total
// stop at the ceiling and never turn negative; the level controller's own
// triple-coins action likewise.
TEST_F(ResultPages, TripleCoinsStopsAtTheCeilingHoweverOftenItIsPressed) {
    open("Level3");
    settings().setInt(StoredKeys::TotalCoins, 19000);
    play(3, 9000, 129);
    level->showLevelWinPopUp();
    runFor(6.0);
    for (int press = 1; press <= 12; ++press) {
        complete->Get3xCoins();
        EXPECT_GT(settings().getInt(StoredKeys::TotalCoins), 0) << "press " << press;
        EXPECT_GT(level->coinsInCurrentLevel, 0) << "press " << press;
    }
    EXPECT_EQ(level->coinsInCurrentLevel, Coins::kCeiling);
    EXPECT_EQ(settings().getInt(StoredKeys::TotalCoins), Coins::kCeiling);
    EXPECT_EQ(won[1]->text, std::to_string(Coins::kCeiling));

    settings().setInt(StoredKeys::TotalCoins, 19000);
    store->CollectedCoins = Coins::kCeiling / 2;
    level->Get3xCoins();
    EXPECT_EQ(level->coinsInCurrentLevel, Coins::kCeiling);
    EXPECT_EQ(settings().getInt(StoredKeys::TotalCoins), Coins::kCeiling);
}

// Every way off a result page before the credit (Next, Restart, Home), at
// any moment: the reward the level earned when it ended goes with the
// player, once, whatever older figure the store still holds and whether or
// not the page has counted far enough to write it.
TEST_F(ResultPages, LeavingBeforeTheCreditTakesTheLevelsRewardAlong) {
    enum class Way { Next, Restart, Home };
    struct Case {
        const char* what;
        const char* scene;
        bool win;
        double leaveAfter;
        Way way;
        int credited;
    };
    const Case cases[] = {
        {"won, Home at once", "Level3", true, 0.05, Way::Home, 15080},
        {"won, Next at 1 s, before the page counts", "Level3", true, 1.0, Way::Next, 15080},
        {"won, Restart at 2.5 s", "Level3", true, 2.5, Way::Restart, 15080},
        {"won, Home at 3.5 s", "Level3", true, 3.5, Way::Home, 15080},
        {"won, Next after the credit came at 5 s", "Level3", true, 6.0, Way::Next, 15080},
        {"failed on level 1, Restart at 1 s", "Level1", false, 1.0, Way::Restart, 4000},
        {"failed on level 1, Home at 4.5 s", "Level1", false, 4.5, Way::Home, 4000},
        {"failed on level 3: no credit is due", "Level3", false, 4.5, Way::Home, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.scene);
        GameEnums::iCurrentLevel = c.scene == std::string("Level1") ? 1 : 3;
        settings().setInt(StoredKeys::AvailableCoins, 100);
        store->totalCoins = 100;
        store->CollectedCoins = 777;  // an older level's figure
        play(c.win ? 5 : 4, 15000, c.win ? 40 : 0);
        if (c.win)
            level->showLevelWinPopUp();
        else
            level->showLevelFailPopUp();
        runFor(c.leaveAfter);
        switch (c.way) {
        case Way::Next: level->startNextLevel(); break;
        case Way::Restart: level->restartLevel(); break;
        case Way::Home: level->homePage(); break;
        }
        EXPECT_EQ(settings().getInt(StoredKeys::AvailableCoins), 100 + c.credited);
        runFor(6.0);  // the next scene: the credit must not come twice
        EXPECT_EQ(settings().getInt(StoredKeys::AvailableCoins), 100 + c.credited);
    }
}

// A hit after the win opens the failed page over it: the level was won, and
// the won page's reward is the one credited, once.
TEST_F(ResultPages, AFailedPageOverTheWonOneKeepsTheWonReward) {
    open("Level1");
    GameEnums::iCurrentLevel = 1;
    settings().setInt(StoredKeys::AvailableCoins, 100);
    store->totalCoins = 100;
    play(5, 5000, 40);
    level->showLevelWinPopUp();  // 5 x 1000 + 2 x 40
    runFor(1.0);
    level->showLevelFailPopUp();
    runFor(10.0);
    EXPECT_EQ(settings().getInt(StoredKeys::AvailableCoins), 100 + 5080);
}

// The window closed, or the system ended the game, on the complete page
// before the credit: the program ends, and the reward the level earned is in
// the player's coins next time, whether the page had written it or not.
TEST_F(ResultPages, ClosingTheGameBeforeTheCreditStillCreditsTheReward) {
    for (double closeAfter : {0.5, 3.5}) {
        SCOPED_TRACE(closeAfter);
        const auto file =
            std::filesystem::temp_directory_path() / ("kelvadra-close-" + std::to_string(getpid()) + ".db");
        std::filesystem::remove(file);
        open("Level3");
        run->setSettings(engine::SqliteSettingsStore::open(file));
        GameEnums::iCurrentLevel = 3;
        settings().setInt(StoredKeys::AvailableCoins, 100);
        store->totalCoins = 100;
        play(5, 15000, 40);
        level->showLevelWinPopUp();
        runFor(closeAfter);
        run.reset();  // as the window runner ends when the player closes the window
        auto reopened = engine::SqliteSettingsStore::open(file);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->getInt(StoredKeys::AvailableCoins), 100 + 15080);
        reopened.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    }
}

}  // namespace
