/*
 * Runs the level selection screen in a real engine with a silent audio backend and checks what it
 * shows, stores and opens. Each case builds a LevelScreen, which seeds the settings, wires the
 * screen by hand and ticks once, so the assertions start from a screen that has already read its
 * progress. A case then calls a handler of the screen, or asks for a back key press, and ticks
 * again when the effect is a scene change. Results are read from several places that must agree:
 * the settings, the progress component, the labels and sprites, and the static run values in
 * GameEnums. Those run values and the log sinks are shared by the whole process, which is why the
 * fixture resets the first and removes its own sink at the end.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/ads/RecordingAdNetwork.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Coins.h"
#include "game/core/GameEnums.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/core/StoredKeys.h"
#include "tests/game/core/TransactionNotingStore.h"
#include "game/menus/LevelSelection.h"
#include "game/services/FBAds.h"
#include "game/services/SoundManager.h"

namespace {

// Escape goes down in the next frame the test asks for it.
struct BackKey : engine::InputBackend {
    bool pending = false;
    // Runs once a frame. Down and up are sent in the same poll, so the key is not left held for
    // later frames.
    void poll(engine::Input& input, double) override {
        if (!pending) return;
        input.keyEvent(engine::Key::Escape, true);
        input.keyEvent(engine::Key::Escape, false);
        // Clearing the flag makes one request one press; otherwise every later tick would press
        // Escape again.
        pending = false;
    }
};

// The screen with twenty plain buttons, a click sound, a progress store and
// the scenes it may open, in an engine of its own so each case starts from a
// fresh install; the stored unlocked count is set before the screen wakes
// (none: left absent).
struct LevelScreen {
    // Declared before the engine on purpose: members are destroyed in reverse order, so the audio
    // module is still there while the engine and its sources go.
    engine::AudioSystem audio{std::make_unique<engine::HeadlessAudioBackend>()};
    engine::Engine engine;
    // Bound from the line above it in declaration order, so audio has to stay declared before
    // recorder.
    engine::HeadlessAudioBackend& recorder = *audio.headless();
    // Refers to the store the engine had at construction. A case that swaps the store with
    // setSettings must read through its own reference afterwards.
    engine::SettingsStore& settings = engine.settings();
    std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();
    // Points into the backend handed to the engine, which owns it; valid only while the engine
    // keeps that backend.
    BackKey* back = nullptr;
    LevelSelection* screen = nullptr;
    GameManager* progress = nullptr;
    std::vector<engine::Image*> pictures;
    std::vector<engine::Text*> numbers;
    engine::GameObject* unlockAll = nullptr;
    engine::Text* coinsLabel = nullptr;
    // The two looks carry no picture. They are told apart by address, as shared_ptr comparison
    // does, so being two separate objects is enough.
    const std::shared_ptr<engine::Sprite> openLook = std::make_shared<engine::Sprite>();
    const std::shared_ptr<engine::Sprite> lockedLook = std::make_shared<engine::Sprite>();

    explicit LevelScreen(std::optional<int> unlocked, int storedCoins = 0) {
        GameEnums::resetRunValues();
        engine::Log::addSink(log);
        engine.addModule(audio);
        auto keys = std::make_unique<BackKey>();
        back = keys.get();
        engine.setInputBackend(std::move(keys));
        // The scenes are registered with empty builders, so loading one only changes the active
        // scene's name and the cases can check that name alone.
        for (const char* name : {SceneNames::Scene::Loading, SceneNames::Scene::LevelSelection})
            engine.registerScene(name, [](engine::Engine&) {});
        engine.loadSceneNow(SceneNames::Scene::LevelSelection);

        // An absent key and a stored 1 are different starts, so nothing is written when no count
        // is given.
        if (unlocked) settings.setInt(StoredKeys::UnlockedLevels, *unlocked);
        settings.setInt(StoredKeys::AvailableCoins, 4321);  // not a first start
        // This differs from the 4321 above by default, so an assertion can tell which of the two
        // stored balances a value came from.
        settings.setInt(StoredKeys::TotalCoins, storedCoins);
        {
            // The components' fields are assigned after addComponent returns, inside one construct
            // scope that closes before the first tick, so that tick meets a fully wired screen.
            auto scope = engine.world().construct();
            engine::World& world = engine.world();
            progress = &world.createObject("GameManager").addComponent<GameManager>();
            auto& sound = world.createObject(SceneNames::Object::SoundManager).addComponent<SoundManager>();
            auto& click =
                world.createObject("Click", &sound.gameObject().transform()).addComponent<engine::AudioSource>();
            click.setClip(audio.clips().get("click"));
            sound.ButtonClickSource = &click;
            auto& canvas = world.createObject("Canvas");
            screen = &canvas.addComponent<LevelSelection>();
            // Order matters: index 0 is the open look and index 1 the locked one, as openButtons
            // expects to find them on the buttons.
            screen->_sprites = {openLook, lockedLook};
            for (int level = 1; level <= LevelSelection::kLevelCount; ++level) {
                auto& button = world.createObject("Level" + std::to_string(level), &canvas.transform());
                button.addComponent<engine::RectTransform>();
                pictures.push_back(&button.addComponent<engine::Image>());
                // Only this text is kept for the colour checks. The Title made next is a second
                // text under the same button and is not looked at.
                numbers.push_back(&world.createObject("Number", &button.transform()).addComponent<engine::Text>());
                world.createObject("Title", &button.transform()).addComponent<engine::Text>();
                screen->LevelButton.push_back(&button);
            }
            unlockAll = &world.createObject("UnlockAll", &canvas.transform());
            screen->unlockAllLevelsBtn = unlockAll;
            coinsLabel = &world.createObject("Coins", &canvas.transform()).addComponent<engine::Text>();
            screen->totalCoins = coinsLabel;
        }
        // One frame lets the progress component and the screen start, so the constructor returns
        // with labels and buttons already filled in.
        engine.tick();
    }
    // Sinks are registered globally, so one left behind would go on collecting the lines of later
    // cases.
    ~LevelScreen() { engine::Log::removeSink(log); }

    // How many buttons, from the first, show the open look with a white
    // number; -1 when the rest are not all locked with a grey number.
    int openButtons() const {
        // The first loop counts the leading open buttons and the second demands that the rest are
        // locked. With 5 open it stops at index 5 and checks 5 to 19. With 20 open the second loop
        // has nothing to check, and a gap such as open, locked, open gives -1.
        size_t open = 0;
        while (open < pictures.size() && pictures[open]->sprite == openLook &&
               numbers[open]->color == engine::Color::white())
            ++open;
        for (size_t i = open; i < pictures.size(); ++i)
            if (pictures[i]->sprite != lockedLook || numbers[i]->color != engine::Color::gray()) return -1;
        return static_cast<int>(open);
    }
};

// The count is 21 after the last level is won: every level is open, and the
// unlock-all button stays hidden.
TEST(LevelSelection, TheButtonsShowTheStoredCountAndTheUnlockAllButtonShowsWhileALevelIsLocked) {
    // The optional is empty for a fresh install, where the screen itself must store 1. The rows 19
    // and 20 sit on both sides of the point where the unlock-all button disappears.
    struct Case {
        std::optional<int> stored;
        int storedAfter;
        int open;
        bool unlockAllShown;
    };
    for (const Case c : {Case{std::nullopt, 1, 1, true}, Case{1, 1, 1, true}, Case{5, 5, 5, true},
                         Case{19, 19, 19, true}, Case{20, 20, 20, false},
                         Case{21, 21, 20, false}}) {
        SCOPED_TRACE(c.storedAfter);
        LevelScreen s(c.stored);
        EXPECT_EQ(s.settings.getInt(StoredKeys::UnlockedLevels), c.storedAfter);
        // A stored 21 still gives 20 here, since there are only twenty buttons to open, while the
        // stored count itself stays 21.
        EXPECT_EQ(s.openButtons(), c.open);
        EXPECT_EQ(s.unlockAll->activeSelf(), c.unlockAllShown);
        EXPECT_TRUE(s.log->contains(engine::LogLevel::Debug, "Total Unlock levels: " + std::to_string(c.storedAfter)));
        EXPECT_EQ(LevelSelection::instance.get(), s.screen);
        // AvailableCoins holds 4321 and TotalCoins 0 in these cases, so the label must come from
        // the first.
        EXPECT_EQ(s.coinsLabel->text, "4321") << "the progress store's balance";
    }
}

TEST(LevelSelection, AnOpenLevelGoesThroughTheLoadingPageAndALockedOneOnlyClicks) {
    // The pairs 5,5 and 5,6 fix the limit as inclusive: the level equal to the unlocked count
    // opens and the next one does not. Level 0 lies below the first level and is refused even
    // though 0 is less than 3.
    struct Case {
        int unlocked;
        int level;
        bool opens;
    };
    for (const Case c : {Case{1, 2, false}, Case{5, 5, true}, Case{5, 6, false}, Case{12, 12, true},
                         Case{20, 20, true}, Case{20, 1, true}, Case{3, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.unlocked) + " open, level " + std::to_string(c.level));
        LevelScreen s(c.unlocked);
        // Counted before the press, so the check below measures this press alone.
        const size_t clicks = s.recorder.playCount("click");
        s.screen->OnLevelClick(c.level);
        // The press only asks for the scene; the frame is what makes it active.
        s.engine.tick();
        EXPECT_EQ(s.recorder.playCount("click"), clicks + 1) << "every press clicks";
        if (c.opens) {
            EXPECT_EQ(s.engine.activeSceneName(), SceneNames::Scene::Loading);
            EXPECT_EQ(GameEnums::sSceneToBeLoaded, "Level" + std::to_string(c.level));
            // For level 1 this equals the value a run starts with, so in that row it is the scene
            // name "Level1" that shows the press took effect.
            EXPECT_EQ(GameEnums::iCurrentLevel, c.level);
        } else {
            EXPECT_EQ(s.engine.activeSceneName(), SceneNames::Scene::LevelSelection);
            // Menu and level 1 are the values left by resetRunValues in the constructor, so a
            // refused press has written neither.
            EXPECT_EQ(GameEnums::sSceneToBeLoaded, SceneNames::Scene::Menu);
            EXPECT_EQ(GameEnums::iCurrentLevel, 1);
        }
        EXPECT_EQ(s.settings.getInt(StoredKeys::UnlockedLevels), c.unlocked);
    }
}

TEST(LevelSelection, UnlockingEveryLevelTakesMoreThanThePrice) {
    // The two lowest rows are one coin apart: 300000 is refused and 300001 accepted, so having
    // exactly the price is not enough.
    struct Case {
        int coins;
        bool buys;
    };
    for (const Case c : {Case{300000, false}, Case{300001, true}, Case{1000000, true}}) {
        SCOPED_TRACE(c.coins);
        LevelScreen s(4, c.coins);
        // Whether it can pay is decided on the stored TotalCoins. The progress component holds
        // 4321 at this point in every row, far below the price, and the richer rows still buy.
        s.screen->UnlockALLLevels();
        if (c.buys) {
            // With 300001 coins and a price of 300000 this is 1, and the same remainder must
            // appear in the settings, in the progress component and on the label.
            const int left = c.coins - LevelSelection::kUnlockAllPrice;
            EXPECT_EQ(s.settings.getInt(StoredKeys::UnlockedLevels), 20);
            EXPECT_EQ(s.settings.getInt(StoredKeys::TotalCoins), left);
            EXPECT_EQ(s.progress->totalCoins, left);
            EXPECT_EQ(s.coinsLabel->text, std::to_string(left));
            EXPECT_EQ(s.openButtons(), 20);
            EXPECT_FALSE(s.unlockAll->activeSelf());
            // The price stays paid when the store next reads the balance back.
            s.progress->CollectedCoins = 0;
            s.progress->GetFromSavekeeps();
            EXPECT_EQ(s.progress->totalCoins, left);
        } else {
            EXPECT_EQ(s.settings.getInt(StoredKeys::UnlockedLevels), 4);
            EXPECT_EQ(s.settings.getInt(StoredKeys::TotalCoins), c.coins);
            // A refused purchase leaves the two balances apart as they were seeded: 4321 here and
            // the row's coins in TotalCoins.
            EXPECT_EQ(s.progress->totalCoins, 4321);
            EXPECT_EQ(s.coinsLabel->text, "4321");
            EXPECT_EQ(s.openButtons(), 4);
            EXPECT_TRUE(s.unlockAll->activeSelf());
        }
    }
}

// With nothing left locked the purchase takes nothing, whatever the count
// (the winner of the last level has 21) and however rich the player.
TEST(LevelSelection, UnlockingEveryLevelWithNoneLockedTakesNothing) {
    // The count 21 matters most: writing the level count back without checking would lower it to
    // 20.
    for (int unlocked : {20, 21}) {
        SCOPED_TRACE(unlocked);
        LevelScreen s(unlocked, 1000000);
        s.screen->UnlockALLLevels();
        EXPECT_EQ(s.settings.getInt(StoredKeys::TotalCoins), 1000000);
        EXPECT_EQ(s.settings.getInt(StoredKeys::UnlockedLevels), unlocked);
        EXPECT_EQ(s.progress->totalCoins, 4321);
    }
}

// The purchase pays from a stored total above the ceiling as from the
// ceiling itself, and what is left is stored within it.
TEST(LevelSelection, UnlockingEveryLevelLeavesTheTotalWithinTheCeiling) {
    // Two thousand million still fits a 32-bit int, whose largest value is 2147483647, so the seed
    // itself does not overflow.
    LevelScreen s(4, 2'000'000'000);
    s.screen->UnlockALLLevels();
    EXPECT_EQ(s.settings.getInt(StoredKeys::UnlockedLevels), 20);
    // The remainder is the ceiling less the price, not the seeded total less the price: the total
    // is cut to the ceiling before the price comes off.
    EXPECT_EQ(s.settings.getInt(StoredKeys::TotalCoins), Coins::kCeiling - LevelSelection::kUnlockAllPrice);
    EXPECT_EQ(s.progress->totalCoins, Coins::kCeiling - LevelSelection::kUnlockAllPrice);
}

// The levels opened and the coins paid for them are saved together: a kill
// between them would open every level for nothing.
TEST(LevelSelection, UnlockingEveryLevelSavesTheLevelsAndTheCoinsTogether) {
    LevelScreen s(4, 1000000);
    auto noting = std::make_unique<TransactionNotingStore>();
    // Taken before the pointer is moved into the engine; the object stays in place, so the case
    // can go on inspecting it.
    TransactionNotingStore& store = *noting;
    // The new store starts without the values the constructor seeded in the old one, so the
    // purchase needs them written again.
    store.setInt(StoredKeys::UnlockedLevels, 4);
    store.setInt(StoredKeys::AvailableCoins, 4321);
    store.setInt(StoredKeys::TotalCoins, 1000000);
    s.engine.setSettings(std::move(noting));
    // Drops the notes of the seeding writes, so that an entry found below was made by the
    // purchase.
    store.grouped.clear();
    s.screen->UnlockALLLevels();
    EXPECT_EQ(store.getInt(StoredKeys::UnlockedLevels), 20);
    for (std::string_view key : {StoredKeys::UnlockedLevels, StoredKeys::TotalCoins, StoredKeys::AvailableCoins}) {
        // The presence check comes first because operator[] would insert a missing key as false
        // and hide the difference between a write outside a transaction and no write at all.
        ASSERT_TRUE(store.grouped.count(std::string(key))) << key;
        EXPECT_TRUE(store.grouped[std::string(key)]) << key;
    }
    // A depth of zero means each transaction that was begun has also been ended.
    EXPECT_EQ(store.depth, 0);
}

TEST(LevelSelection, TheBackKeyDoesWhatTheBackButtonDoes) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        // Declared before the screen so that it outlives the engine it is added to as a module.
        engine::RecordingAdNetwork network;
        LevelScreen s(3);
        s.engine.addModule(network);
        s.engine.world().createObject("FBAds").addComponent<FBAds>();
        // The first tick lets the ad component start and request its interstitial; the network
        // then reports that request as loaded, and the second tick lets the game take note before
        // leaving.
        s.engine.tick();
        network.succeed(network.lastLoaded(engine::AdKind::Interstitial));
        s.engine.tick();
        if (key)
            s.back->pending = true;
        else
            s.screen->OnBackClick();
        // The same single frame serves both ways out: it polls the key when one is pending and
        // carries out the scene change.
        s.engine.tick();
        EXPECT_EQ(s.engine.activeSceneName(), SceneNames::Scene::Loading);
        EXPECT_EQ(GameEnums::sSceneToBeLoaded, SceneNames::Scene::TrainSelection);
        EXPECT_EQ(GameEnums::iCurrentLevel, 1);
        EXPECT_EQ(network.showCount(engine::AdKind::Interstitial), 1u) << "an interstitial on the way out";
    }
}

}  // namespace
