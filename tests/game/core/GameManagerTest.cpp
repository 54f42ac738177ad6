/*
 * Runs the progress keeper against settings stores in memory and on disk, and checks what it
 * loads, pays, refuses and writes. A test first puts values in the store, then starts the keeper
 * with one tick, then calls it and compares its own fields with the stored rows, since both must
 * agree. Refusals for want of coins are told apart by the delayed impact sound. The last part
 * forks child processes that die in mid-purchase, to show that a purchase is stored as one whole.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/settings/MemorySettingsStore.h"
#include "engine/settings/SqliteSettingsStore.h"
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
    // Bound to the store the engine has at construction. A test that swaps the store must go
    // through engine.settings() instead, as this reference does not follow the swap.
    engine::SettingsStore& settings = engine.settings();

    void SetUp() override {
        GameEnums::resetRunValues();
        engine.addModule(audio);
        auto& sound = engine.world().createObject(SceneNames::Object::SoundManager).addComponent<SoundManager>();
        auto& impact = engine.world().createObject("ImpactSource").addComponent<engine::AudioSource>();
        // The clip name is what the tests later ask the headless audio about, so a refusal can be
        // heard only if this source carries it.
        impact.setClip(audio.clips().get("impact"));
        sound.ImpactSource = &impact;
    }

    // Values meant to be found at the start must be stored before this call: the tick is what lets
    // the new component wake and load them.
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
    // Six places joined by '#', one for each submarine, counted from 0; only the first is owned at
    // the start.
    EXPECT_EQ(settings.getString(StoredKeys::Trains), "1#0#0#0#0#0");
    EXPECT_EQ(store.totalCoins, 1000);
    EXPECT_TRUE(store.owns(0));
    EXPECT_FALSE(store.owns(1));
    EXPECT_TRUE(engine.screenNeverSleeps());
}

TEST_F(ProgressStore, ALaterStartLoadsTheBalanceAndEachRefreshCreditsThePendingAmount) {
    // A stored balance and list make this a later start, so the opening 1000 coins are not written
    // over them.
    settings.setInt(StoredKeys::AvailableCoins, 5000);
    settings.setString(StoredKeys::Trains, "1#1#0#0#0#1");
    GameManager& store = startStore();
    EXPECT_EQ(store.totalCoins, 5000);
    EXPECT_EQ(store.TRAINS, (std::vector<std::string>{"1", "1", "0", "0", "0", "1"}));
    EXPECT_FALSE(settings.hasKey(StoredKeys::TotalCoins)) << "not a first start";

    store.CollectedCoins = 7200;
    store.GetFromSavekeeps();
    EXPECT_EQ(settings.getInt(StoredKeys::AvailableCoins), 12200);
    // The second call therefore adds 7200 again: 5000 becomes 12200, then 19400.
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
    // Five coins below the ceiling, a credit of 7200 stops at the ceiling. The negative balance
    // counts as nought, so the same credit leaves exactly 7200.
    for (const Case c : {Case{Coins::kCeiling - 5, Coins::kCeiling}, Case{-1903458296, 7200}}) {
        SCOPED_TRACE(c.stored);
        settings.setInt(StoredKeys::AvailableCoins, c.stored);
        GameManager& store = startStore();
        store.CollectedCoins = 7200;
        store.GetFromSavekeeps();
        EXPECT_EQ(settings.getInt(StoredKeys::AvailableCoins), c.after);
        EXPECT_EQ(store.totalCoins, c.after);
        // The keeper must be gone before the next case starts its own, because a second one
        // removes itself while the first lives. The tick completes the removal.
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

// The fixture already derives from the test class, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second test base.
class Purchases : public ProgressStore, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(Purchases, PayFromTheBalanceOrChangeNothing) {
    const auto& c = GetParam();
    settings.setInt(StoredKeys::AvailableCoins, c.balance);
    // Both counters start equal because a purchase takes its cost from both, and the test expects
    // them to stay equal.
    settings.setInt(StoredKeys::TotalCoins, c.balance);
    GameManager& store = startStore();
    // Number 2 is the third place in the list, which is why a paid purchase reads 1#0#1#0#0#0.
    store.RequestToBuyTrain(c.cost, 2, GAME_STATE::TRAIN_SELECTION);
    EXPECT_EQ(store.totalCoins, c.expectedBalance);
    EXPECT_EQ(settings.getInt(StoredKeys::AvailableCoins), c.expectedBalance);
    EXPECT_EQ(settings.getInt(StoredKeys::TotalCoins), c.expectedBalance);
    EXPECT_EQ(settings.getString(StoredKeys::Trains), c.expectedTrains);
    // A refused purchase sounds the impact half a second later.
    bool refused = c.balance < c.cost;
    // The two runs stand on either side of the half second: at 0.45 s nothing has sounded in
    // either case, and by 0.55 s only the refused purchase has.
    engine.runFor(0.45);
    EXPECT_FALSE(audio.headless()->played("impact"));
    engine.runFor(0.1);
    EXPECT_EQ(audio.headless()->played("impact"), refused);
}

INSTANTIATE_TEST_SUITE_P(Cases, Purchases,
                         ::testing::Values(PurchaseCase{"ExactlyEnough", 25000, 25000, 0, "1#0#1#0#0#0"},
                                           PurchaseCase{"OneCoinShort", 24999, 25000, 24999, "1#0#0#0#0#0"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing is paid for what a purchase cannot hand over.
struct RefusedPurchase {
    const char* name;
    int trainID;
    GAME_STATE state;
};

class RefusedPurchases : public ProgressStore, public ::testing::WithParamInterface<RefusedPurchase> {};

TEST_P(RefusedPurchases, PayNothingAndShowNoNotice) {
    // 50000 covers the cost of 3000 many times over, so a refusal here can come only from the
    // number or the state asked for.
    settings.setInt(StoredKeys::AvailableCoins, 50000);
    settings.setString(StoredKeys::Trains, "1#1#0#0#0#0");
    GameManager& store = startStore();
    store.RequestToBuyTrain(3000, GetParam().trainID, GetParam().state);
    EXPECT_EQ(store.totalCoins, 50000);
    EXPECT_EQ(settings.getInt(StoredKeys::AvailableCoins), 50000);
    EXPECT_EQ(settings.getString(StoredKeys::Trains), "1#1#0#0#0#0");
    // One second outlasts the half-second delay of the impact, so silence here means that no sound
    // was scheduled.
    engine.runFor(1.0);
    EXPECT_FALSE(audio.headless()->played("impact")) << "not a want of coins";
}

// Valid numbers run from 0 to 5, so 6 and -1 are the nearest ones outside the list. The last case
// asks for a submarine that could be bought, but in another state.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedPurchases,
                         ::testing::Values(RefusedPurchase{"OwnedAlready", 1, GAME_STATE::TRAIN_SELECTION},
                                           RefusedPurchase{"TheFirstOwnedFromTheStart", 0, GAME_STATE::TRAIN_SELECTION},
                                           RefusedPurchase{"BeyondTheList", 6, GAME_STATE::TRAIN_SELECTION},
                                           RefusedPurchase{"BelowTheList", -1, GAME_STATE::TRAIN_SELECTION},
                                           RefusedPurchase{"OutsideTheGarage", 2, static_cast<GAME_STATE>(1)}),
                         [](const auto& info) { return std::string(info.param.name); });

// A list of owned submarines that does not read as six "0"/"1" reads as the first one owned,
// and a purchase then pays for a submarine that really becomes owned.
struct DamagedTrains {
    const char* name;
    const char* text;  // nullptr: an integer row
};

class DamagedTrainsList : public ProgressStore, public ::testing::WithParamInterface<DamagedTrains> {};

TEST_P(DamagedTrainsList, ReadsAsTheFirstOwnedAndABuyGivesWhatItTakes) {
    settings.setInt(StoredKeys::AvailableCoins, 6000);
    // The null text must be tested first, as it stands for a row of the wrong type: an integer
    // under a key that is read as a string.
    if (GetParam().text) {
        settings.setString(StoredKeys::Trains, GetParam().text);
    } else {
        settings.setInt(StoredKeys::Trains, 123);
    }
    GameManager& store = startStore();
    EXPECT_EQ(store.TRAINS, (std::vector<std::string>{"1", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(settings.getString(StoredKeys::Trains), "1#0#0#0#0#0") << "written afresh";
    // 6000 less 3000 leaves 3000, and the second place turns to 1. Had the damaged list stayed in
    // use, the coins could go with nothing to show for them.
    store.RequestToBuyTrain(3000, 1, GAME_STATE::TRAIN_SELECTION);
    EXPECT_EQ(store.totalCoins, 3000);
    EXPECT_EQ(settings.getString(StoredKeys::Trains), "1#1#0#0#0#0");
}

// Each text breaks one rule: no pieces, pieces that are not digits, two or seven instead of six, a
// 2 among the pieces, or a closing '#' that leaves an empty seventh piece.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedTrainsList,
                         ::testing::Values(DamagedTrains{"Empty", ""}, DamagedTrains{"Words", "garbage"},
                                           DamagedTrains{"Integer", nullptr}, DamagedTrains{"TooFew", "1#1"},
                                           DamagedTrains{"TooMany", "1#0#0#0#0#0#1"},
                                           DamagedTrains{"OtherPieces", "1#0#2#0#0#0"},
                                           DamagedTrains{"TrailingHash", "1#0#0#0#0#0#"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Gives the path of a settings file that does not exist yet, in an emptied folder of its own. The
// process number keeps runs at the same time apart, and the caller removes the folder when done.
std::filesystem::path scratchFile(const char* name) {
    auto folder = std::filesystem::temp_directory_path() / ("kelvadra-progress-" + std::string(name) + "-" +
                                                            std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder / "settings.db";
}

// What the list held is not lost: the store keeps a copy of its file before the list is
// written afresh.
TEST_F(ProgressStore, ADamagedListIsCopiedAsideBeforeItIsWrittenAfresh) {
    const auto file = scratchFile("damaged-trains");
    // The swap comes before startStore, so that the keeper loads the damaged list from the file.
    engine.setSettings(engine::SqliteSettingsStore::open(file));
    engine.settings().setInt(StoredKeys::AvailableCoins, 100);
    engine.settings().setString(StoredKeys::Trains, "garbage");
    startStore();
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().rfind("settings.db.unread-", 0) == 0) copies.push_back(entry.path());
    // Exactly one copy: none would mean the old text was lost, and more would mean that one start
    // copied the file repeatedly.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(engine::SqliteSettingsStore::open(copies[0])->getString(StoredKeys::Trains), "garbage");
    EXPECT_EQ(engine.settings().getString(StoredKeys::Trains), "1#0#0#0#0#0");
    // The engine is moved to a memory store first, so it no longer works on the file when the
    // folder is removed.
    engine.setSettings(std::make_unique<engine::MemorySettingsStore>());
    std::filesystem::remove_all(file.parent_path());
}

// Passes everything on to the real store, and ends the process, as a kill would, at change
// number `killAt` (a set or a commit), before that change is made.
class DyingStore : public engine::SettingsStore {
public:
    explicit DyingStore(std::unique_ptr<engine::SettingsStore> inner) : inner_(std::move(inner)) {}
    // At -1 the countdown has already passed nought, so changes go through until a test sets a
    // positive number.
    int killAt = -1;

    bool hasKey(std::string_view key) const override { return inner_->hasKey(key); }
    int getInt(std::string_view key, int defaultValue) const override { return inner_->getInt(key, defaultValue); }
    std::string getString(std::string_view key, std::string_view defaultValue) const override {
        return inner_->getString(key, defaultValue);
    }
    // The comma runs step() first, so at the fatal change the process ends before the inner store
    // sees it.
    void setInt(std::string_view key, int value) override { step(), inner_->setInt(key, value); }
    void setString(std::string_view key, std::string_view value) override { step(), inner_->setString(key, value); }
    void deleteKey(std::string_view key) override { step(), inner_->deleteKey(key); }
    void deleteAll() override { step(), inner_->deleteAll(); }
    // Opening a transaction is passed on uncounted, since it changes no stored value by itself.
    void beginTransaction() override { inner_->beginTransaction(); }
    void commitTransaction() override { step(), inner_->commitTransaction(); }

private:
    void step() {
        // Counts down once for each change: with killAt at 3, two go through and the third ends
        // the process. _exit skips destructors and exit handlers, so nothing gets a chance to
        // finish or roll back the work in hand. The status 77 tells this end from a completed
        // purchase.
        if (--killAt == 0) _exit(77);
    }
    std::unique_ptr<engine::SettingsStore> inner_;
};

// A purchase killed at any of its writes leaves the player's coins and submarines as they
// were before it or as they are after it, never the coins gone and the submarine not owned.
TEST_F(ProgressStore, APurchaseKilledAtAnyWriteIsFoundWholeOrNotAtAll) {
    const auto file = scratchFile("purchase-kill");
    {
        // The block closes this connection before the first fork, as an SQLite connection must not
        // be carried into a child process.
        auto seed = engine::SqliteSettingsStore::open(file);
        seed->setInt(StoredKeys::AvailableCoins, 6000);
        seed->setInt(StoredKeys::TotalCoins, 6000);
        seed->setString(StoredKeys::Trains, "1#0#0#0#0#0");
    }
    // Opens the file anew at each call, so it sees what really reached the disk, and closes it
    // again before the next fork.
    auto found = [&] {
        auto store = engine::SqliteSettingsStore::open(file);
        return std::to_string(store->getInt(StoredKeys::AvailableCoins)) + " " +
               std::to_string(store->getInt(StoredKeys::TotalCoins)) + " " + store->getString(StoredKeys::Trains);
    };
    const std::string before = found();
    ASSERT_EQ(before, "6000 6000 1#0#0#0#0#0");
    int kills = 0;
    // Each round kills one change later than the last, until a child gets through the whole
    // purchase and exits with 0. The number of writes need not be known here; the limit of 20 only
    // stops a loop that would never end.
    for (int killAt = 1;; ++killAt) {
        ASSERT_LT(killAt, 20);
        // The child works on its own copy of the engine and fixture, so each round starts from the
        // same unstarted state, and only the file is shared.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto dying = std::make_unique<DyingStore>(engine::SqliteSettingsStore::open(file));
            // The raw pointer is kept because ownership moves to the engine on the next line,
            // while killAt must still be set later.
            DyingStore* store = dying.get();
            engine.setSettings(std::move(dying));
            GameManager& progress = startStore();
            // Set only after the start, so that writes made while loading are not counted and
            // change 1 is the first of the purchase.
            store->killAt = killAt;
            progress.RequestToBuyTrain(3000, 1, GAME_STATE::TRAIN_SELECTION);
            // Leaves at once, so the child does not go on to run the rest of the tests or the
            // fixture's teardown.
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A child ended by a signal has crashed instead of reaching either planned exit, so its
        // status says nothing about the purchase.
        ASSERT_TRUE(WIFEXITED(status)) << status;
        const std::string now = found();
        if (WEXITSTATUS(status) == 0) {
            EXPECT_EQ(now, "3000 3000 1#1#0#0#0#0");
            break;
        }
        ASSERT_EQ(WEXITSTATUS(status), 77);
        ++kills;
        // Even a kill at the commit must show the old values, since the process ends before the
        // commit is made.
        EXPECT_EQ(now, before) << "killed at write " << killAt;
    }
    // Without at least one kill the loop would have proved only that an undisturbed purchase
    // works.
    EXPECT_GE(kills, 1);
    std::filesystem::remove_all(file.parent_path());
}

TEST_F(ProgressStore, OnlyTheGarageStateMarksASubmarineOwned) {
    GameManager& store = startStore();
    // The same number is written twice, first in another state and then in the garage state, so
    // only the state can explain why the fifth place changes.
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
    // A value that no start would write: finding it after the reload shows that the same keeper
    // lived on with its fields untouched.
    first->totalCoins = 4242;
    engine.loadScene(SceneNames::Scene::Menu);
    // The scene creates another keeper each time it loads; the frames let the load happen and the
    // newcomer remove itself before the count.
    engine.runFrames(2);
    EXPECT_EQ(GameManager::instance.get(), first);
    EXPECT_EQ(engine.world().findObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(GameManager::Instance()->totalCoins, 4242);
}

}  // namespace
