/*
 * Runs GameManger and the components around it on a headless engine and checks what a player would
 * notice: pages, timer label, sounds, coins, scene changes. The LevelController fixture builds a
 * small world in code, the first tick starts the level, and the tests then either call the
 * controller directly or let game time pass. Results are read back from public fields, the
 * engine's settings and the recording audio, ad and URL backends. GameEnums values are static and
 * outlive a single test, so they are reset before use, and a run's choices, such as the selected
 * submarine, are set before the first tick.
 */
#include <gtest/gtest.h>

#include "engine/ads/RecordingAdNetwork.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/input/InputBackend.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/runtime/Engine.h"
#include "game/core/GameEnums.h"
#include "game/core/GameManager.h"
#include "game/core/GameManger.h"
#include "game/core/SceneNames.h"
#include "game/core/LoadingPage.h"
#include "game/core/SceneNames.h"
#include "game/player/SubmarineHit.h"
#include "game/player/SubmarineMovement.h"
#include "game/core/StoredKeys.h"
#include "game/services/FBAds.h"
#include "game/services/SoundManager.h"
#include "tests/engine/core/Recorder.h"

namespace {

// Keys pressed by the test, delivered in the next frame's input phase.
struct TestKeys : engine::InputBackend {
    // Filled by a test between frames and emptied by the next poll, so a key pushed now takes
    // effect during the following tick.
    std::vector<engine::Key> presses;
    void poll(engine::Input& input, double) override {
        for (engine::Key k : presses) {
            // Down and up arrive in the same poll, so no key stays held into a later frame.
            input.keyEvent(k, true);
            input.keyEvent(k, false);
        }
        // Without this a single Escape would be sent again each frame and would keep switching the
        // pause page on and off.
        presses.clear();
    }
};

// Members are destroyed in reverse order of declaration, so audio, which the engine is handed by
// reference, outlives the engine. The raw pointers own nothing: level, store and timer are set by
// buildLevel and point into the world, so after the world is cleared or a scene is loaded they
// must be refreshed by another buildLevel.
class LevelController : public ::testing::Test {
protected:
    engine::AudioSystem audio{std::make_unique<engine::HeadlessAudioBackend>()};
    engine::Engine engine;
    // Initialised from audio, so it has to be declared after it.
    engine::HeadlessAudioBackend& sounds = *audio.headless();
    TestKeys* keys = nullptr;
    GameManger* level = nullptr;
    GameManager* store = nullptr;
    engine::Text* timer = nullptr;

    void SetUp() override {
        // The static values may still hold the level or submarine an earlier test chose.
        GameEnums::resetRunValues();
        engine.addModule(audio);
        auto backend = std::make_unique<TestKeys>();
        // The plain pointer is taken before the move, since the unique_ptr is empty afterwards and
        // the tests still need to queue keys.
        keys = backend.get();
        engine.setInputBackend(std::move(backend));
        // The scenes are empty because the tests look at the active scene's name and build the
        // content themselves. Stopping at 5 matters: Level6 does not exist, which the restart test
        // relies on.
        for (int n = 1; n <= 5; ++n) engine.registerScene(SceneNames::Scene::level(n), [](engine::Engine&) {});
        engine.registerScene(SceneNames::Scene::TrainSelection, [](engine::Engine&) {});
    }

    // Hangs a source under the given parent on a child object named after its clip. The same clip
    // name is what the tests later ask the headless backend about.
    engine::AudioSource& source(engine::GameObject& parent, const char* clip, bool loop = false) {
        auto& s = engine.world().createObject(clip, &parent.transform()).addComponent<engine::AudioSource>();
        s.setClip(audio.clips().get(clip));
        s.setLoop(loop);
        return s;
    }

    engine::GameObject& page(const char* name) {
        auto& p = engine.world().createObject(name);
        // Starts hidden, so a page found active later was opened by the controller.
        p.setActive(false);
        return p;
    }

    // A level with the pages, the timer label, the music and six submarines.
    void buildLevel(int levelTime = 150) {
        // Held until the function returns, so the components are added and their fields wired
        // within one construction scope.
        auto scope = engine.world().construct();
        auto& w = engine.world();
        auto& storeObject = w.createObject("GameManager");
        store = &storeObject.addComponent<GameManager>();
        auto& soundObject = w.createObject(SceneNames::Object::SoundManager);
        auto& sm = soundObject.addComponent<SoundManager>();
        sm.BackGroundSource = &source(soundObject, "music_level", true);
        sm.LevelWinSource = &source(soundObject, "win");
        sm.LevelFailedSource = &source(soundObject, "fail");
        sm.TimmerSource = &source(soundObject, "tick");

        auto& controller = w.createObject("GameManger");
        level = &controller.addComponent<GameManger>();
        level->LevelTime = levelTime;
        for (int i = 0; i < 6; ++i) {
            auto& sub = w.createObject("Submarine" + std::to_string(i));
            sub.setTag(SceneNames::Tag::Player);
            // All six start inactive, so an active one must have been switched on by the level.
            // The index in tankList is the submarine number: selecting 3 activates tankList[3].
            sub.setActive(false);
            level->tankList[static_cast<size_t>(i)] = &sub;
        }
        auto& label = w.createObject("Timer");
        timer = &label.addComponent<engine::Text>();
        level->timmerText = timer;
        level->levelCompletePage = &page("LevelComplete");
        level->levelFailedPage = &page("LevelFailed");
        level->pausePage = &page("Pause");
        level->allMusicsStagepieces = &w.createObject("Musics");
        level->enemyGroupStagepiece = &page(SceneNames::Object::EnemyGroup);
    }

    // Takes an empty reference as not active, so a destroyed or unset object gives false instead
    // of a null access.
    bool active(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
    // Advances in whole frames and stops at the first one at or past the given time. The 1e-9
    // keeps a clock that is short by a rounding error from costing an extra frame. Game time has
    // to be moving: with a clock that stands still the loop would not end.
    void runUntil(double gameSeconds) {
        while (engine.time().time() + 1e-9 < gameSeconds) engine.tick();
    }
};

TEST(TimerLabel, FormatsMinutesAndSeconds) {
    struct Case {
        int min, sec;
        const char* label;
    };
    // The last case shows that two digits are a minimum width: 100 minutes is printed in full, not
    // cut.
    for (const Case& c : {Case{2, 30, "02 : 30"}, Case{0, 9, "00 : 09"}, Case{0, 0, "00 : 00"}, Case{12, 5, "12 : 05"},
                          Case{100, 59, "100 : 59"}})
        EXPECT_EQ(GameManger::formatTimer(c.min, c.sec), c.label);
}

// The gun is created between the two ships yet comes last in the list: objects tagged Enemy are
// collected first, in creation order, and StandingEnemy ones follow. The air strike walks the list
// in this order.
TEST_F(LevelController, ActivatesTheChosenSubmarineAndCollectsEnemiesInOrder) {
    GameEnums::i_CurrentTrainSelected = 3;
    auto& ship = engine.world().createObject("ship");
    ship.setTag(SceneNames::Tag::Enemy);
    auto& gun = engine.world().createObject("gun");
    gun.setTag(SceneNames::Tag::StandingEnemy);
    auto& ship2 = engine.world().createObject("ship2");
    ship2.setTag(SceneNames::Tag::Enemy);
    buildLevel();
    engine.tick();
    EXPECT_EQ(level->tankNo, 3);
    EXPECT_EQ(level->playerObj.get(), level->tankList[3].get());
    EXPECT_FALSE(active(level->tankList[0]));
    EXPECT_TRUE(active(level->enemyGroupStagepiece));
    ASSERT_EQ(level->enemiesObj.size(), 3u);
    EXPECT_EQ(level->enemiesObj[0].get(), &ship);
    EXPECT_EQ(level->enemiesObj[1].get(), &ship2);
    EXPECT_EQ(level->enemiesObj[2].get(), &gun);
}

TEST_F(LevelController, CountdownTicksInTheLastSecondsAndTimesOutWithTheFailedPage) {
    testing_support::LogCapture log;
    // Moves the clock on before the level exists, so the countdown is right only if it subtracts
    // its own start time.
    runUntil(10.0);
    buildLevel(150);
    engine.tick();  // starts at 10 s
    EXPECT_EQ(level->start_time, 10);
    runUntil(30.9);
    // At 30.9 s, 20 whole seconds have passed since the start at 10, and 150 - 20 = 130 s, which
    // is 2 minutes 10.
    EXPECT_EQ(timer->text, "02 : 10");
    runUntil(151.0);
    engine.tick();
    // 151 - 10 = 141 s have gone, leaving 9 of the 150.
    EXPECT_EQ(timer->text, "00 : 09");
    EXPECT_TRUE(sounds.played("tick"));
    runUntil(160.0);  // the frame that reaches 160 s counts down to 0
    EXPECT_EQ(level->temp_time, 0);
    // Reaching 0 and opening the page are separate steps: the frame that counts down to 0 leaves
    // the page shut and the next one opens it.
    EXPECT_FALSE(active(level->levelFailedPage));
    engine.tick();
    EXPECT_TRUE(active(level->levelFailedPage));
    EXPECT_EQ(level->buttonClick, GameState::levelFailedState);
    EXPECT_TRUE(log->contains("Timer OFF"));
    EXPECT_TRUE(sounds.played("fail"));
}

TEST_F(LevelController, TheCountdownTicksOnceASecondInItsLastTenSeconds) {
    buildLevel(20);
    engine.tick();
    runUntil(20.5);
    auto ticks = sounds.plays("tick");
    // From 9 s left to the end: one tick a second, each a frame or so after the last one's clip ended.
    ASSERT_GE(ticks.size(), 9u);
    ASSERT_LE(ticks.size(), 11u);
    // Starts at 1 because each tick is compared with the one before. The tolerance of 1.5 / 60 is
    // 0.025 s, one and a half frames.
    for (size_t i = 1; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i].gameTime - ticks[i - 1].gameTime, 1.0, 1.5 / 60.0) << "tick " << i;
}

// The music has to be muted by its gain, not stopped: its voice must still be found in the mix on
// each frame, with both channels at exactly 0.
TEST_F(LevelController, WithSoundOffTheMusicStaysSilentWhenTheCountdownEnds) {
    engine.settings().setInt(StoredKeys::Sound, 0);
    buildLevel(5);
    auto& music = *SoundManager::instance->BackGroundSource;
    music.play();  // a level's music starts with the scene whatever the switch says
    engine.tick();
    ASSERT_TRUE(music.isPlaying());
    // Taken once the music is playing; back() is the newest play of that clip, and its voice is
    // followed through the loop.
    engine::VoiceId voice = sounds.plays("music_level").back().voice;
    bool failedPageSeen = false;
    // 420 frames are 7 s, enough for the 5 s countdown to run out and for the failed page to open
    // while the gain is being watched.
    for (int frame = 0; frame < 60 * 7; ++frame) {
        engine.tick();
        auto heard = sounds.mixed(voice);
        ASSERT_TRUE(heard) << "frame " << frame;
        ASSERT_EQ(heard->gainLeft, 0.0f) << "frame " << frame;
        ASSERT_EQ(heard->gainRight, 0.0f) << "frame " << frame;
        failedPageSeen = failedPageSeen || active(level->levelFailedPage);
    }
    // Shows that the countdown really ended inside the loop; otherwise the silence would say
    // nothing about that moment.
    EXPECT_TRUE(failedPageSeen);
}

TEST_F(LevelController, TheTutorialHoldsTheCountdown) {
    buildLevel(20);
    // Set before the first tick, so the countdown is held from the start. The 40 s that follow are
    // twice the level's time, yet the label stays at zero and the level is not failed.
    level->isTutorialFinish = false;
    engine.runFor(40.0);
    EXPECT_EQ(timer->text, "00 : 00");
    EXPECT_EQ(level->buttonClick, GameState::ingameState);
}

// One win: the level played, the unlocked count stored beforehand and the count expected
// afterwards.
struct WinCase {
    int level;
    int storedCount;
    int expectedCount;
};

class Winning : public LevelController, public ::testing::WithParamInterface<WinCase> {};

// Winning level 3 with 3 unlocked opens the fourth. Winning level 2 with 7 unlocked leaves 7, so
// replaying an early level neither lowers nor raises the count. The current level moves on by one
// in both cases.
TEST_P(Winning, AdvancesTheLevelAndUnlocksTheNextOnlyWhenNeeded) {
    GameEnums::iCurrentLevel = GetParam().level;
    engine.settings().setInt(StoredKeys::UnlockedLevels, GetParam().storedCount);
    buildLevel();
    engine.tick();
    level->showLevelWinPopUp();
    EXPECT_EQ(GameEnums::iCurrentLevel, GetParam().level + 1);
    EXPECT_EQ(engine.settings().getInt(StoredKeys::UnlockedLevels), GetParam().expectedCount);
    EXPECT_TRUE(active(level->levelCompletePage));
    EXPECT_TRUE(sounds.played("win"));
    // A restart after a win opens the next level: the number already moved on.
    level->restartLevel();
    engine.tick();
    EXPECT_EQ(engine.activeSceneName(), SceneNames::Scene::level(GetParam().level + 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, Winning, ::testing::Values(WinCase{3, 3, 4}, WinCase{2, 7, 7}));

// One kill in a lost level 2 is worth 1000 coins, credited between 4.9 and 5.1 s after the
// failure; the same loss in level 3 credits nothing.
TEST_F(LevelController, ARefreshFollowsFiveSecondsAfterFailingLevelTwoButNotLevelThree) {
    for (int levelNumber : {2, 3}) {
        GameEnums::iCurrentLevel = levelNumber;
        // Removes the first round's objects, so that the second level does not collect or find
        // them. buildLevel then points level, store and timer at the new ones.
        engine.world().clear();
        buildLevel();
        engine.tick();
        store->CollectedCoins = 500;  // an older figure: the level's own reward is what is credited
        level->enemiesKilledInCurrentLevel = 1;
        // Read anew in each round, because the engine's settings live on and already hold the 1000
        // from level 2.
        int before = engine.settings().getInt(StoredKeys::AvailableCoins);
        level->showLevelFailPopUp();
        engine.runFor(4.9);
        EXPECT_EQ(engine.settings().getInt(StoredKeys::AvailableCoins), before);
        engine.runFor(0.2);
        EXPECT_EQ(engine.settings().getInt(StoredKeys::AvailableCoins), levelNumber == 2 ? before + 1000 : before)
            << "level " << levelNumber;
    }
}

// Escape works as a switch: the first press pauses even though the level is already won, the
// second resumes. Resuming puts the state back to ingameState, not to a won state, and the music
// group is hidden while paused.
TEST_F(LevelController, TheBackKeyPausesEvenOnAResultPageAndResumesTheCountdown) {
    buildLevel(150);
    engine.runFor(2.0);
    level->showLevelWinPopUp();
    engine.tick();
    keys->presses.push_back(engine::Key::Escape);
    engine.tick();
    EXPECT_TRUE(active(level->pausePage));
    EXPECT_EQ(level->buttonClick, GameState::pauseState);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
    EXPECT_FALSE(active(level->allMusicsStagepieces));
    std::string frozen = timer->text;
    // 120 frames are 2 s at 60 frames a second. The label ends at 147 s left, 3 s of play; had the
    // pause counted, it would read 02 : 25.
    engine.runFrames(120);
    keys->presses.push_back(engine::Key::Escape);
    engine.tick();
    EXPECT_FALSE(active(level->pausePage));
    EXPECT_EQ(level->buttonClick, GameState::ingameState);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    engine.runFor(1.0);
    EXPECT_EQ(timer->text, "02 : 27") << "the paused seconds were not counted (was " << frozen << ")";
}

TEST_F(LevelController, RestartReplaysTheLevelWhenTheNextOneDoesNotExist) {
    // This game's last level here is 5; after a win the current level is the next.
    struct Case {
        int played;
        bool won;
        const char* reloaded;
    };
    // Winning 5 makes 6 the current level, which has no scene, so Level5 is replayed. Winning 4
    // makes 5 current, and losing 5 leaves it at 5, so both open Level5 directly.
    for (const Case& c : {Case{5, true, "Level5"}, Case{4, true, "Level5"}, Case{5, false, "Level5"}}) {
        GameEnums::iCurrentLevel = c.played;
        engine.loadSceneNow("Level" + std::to_string(c.played));
        buildLevel();
        engine.tick();
        if (c.won) level->showLevelWinPopUp();
        level->restartLevel();
        engine.tick();
        EXPECT_EQ(engine.activeSceneName(), c.reloaded) << "played " << c.played << (c.won ? ", won" : ", lost");
    }
    // Two of the three cases are wins, so the count went from 1 to 3. It grows by one a win and
    // does not jump to the number of the level played.
    EXPECT_EQ(engine.settings().getInt(StoredKeys::UnlockedLevels), 3) << "each win raised the count by one, as before";
}

// All three ways out must show one interstitial and still change the scene. Note that "next" goes
// to TrainSelection, not straight to Level3.
TEST_F(LevelController, LeavingTheLevelShowsTheLoadedInterstitial) {
    struct Case {
        const char* leave;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*leaveBy)(GameManger&);
        const char* opens;
    };
    for (const Case& c : {Case{"restart", [](GameManger& g) { g.restartLevel(); }, "Level2"},
                          Case{"home", [](GameManger& g) { g.homePage(); }, "TrainSelection"},
                          Case{"next", [](GameManger& g) { g.startNextLevel(); }, "TrainSelection"}}) {
        SCOPED_TRACE(c.leave);
        // New for each way out, so the count of 1 checked below belongs to this pass alone.
        engine::RecordingAdNetwork network;
        engine.addModule(network);
        GameEnums::iCurrentLevel = 2;
        engine.loadSceneNow("Level2");
        engine.world().createObject("FBAds").addComponent<FBAds>();
        buildLevel();
        engine.tick();
        // The network has to report the ad as loaded before leaving, and the tick after it gives
        // the engine a frame to take in the answer.
        network.succeed(network.lastLoaded(engine::AdKind::Interstitial));
        engine.tick();
        // The exit must work with game time stopped; one that waited on scaled seconds would not
        // finish.
        engine.time().setTimeScale(0.0f);  // as on the pause page
        c.leaveBy(*level);
        engine.tick();
        EXPECT_EQ(network.showCount(engine::AdKind::Interstitial), 1u);
        EXPECT_EQ(engine.activeSceneName(), c.opens);
        EXPECT_TRUE(FBAds::instance.get()) << "the adapter stays for the next scene";
        // The adapter outlives the scene change, so it is removed by hand and the next pass starts
        // with its own.
        engine.world().destroy(FBAds::instance->gameObject());
        engine.tick();
    }
}

// An enemy that notes when and with which weapon word it was struck.
struct StruckEnemy : engine::Component {
    // Owned by the test and set right after the component is added; it is used without a null
    // check, so it must be set before the first strike.
    std::vector<std::pair<double, std::string>>* strikes = nullptr;
    void enemyHelathBar(std::string word) { strikes->emplace_back(world().time().time(), word); }
    // Publishes the method under its text name, so it can be called by name. The string must match
    // the one the caller uses, spelling included. The static table is built on first use and
    // shared by all instances.
    const engine::MethodTable& methods() const override {
        static const engine::MethodTable table =
            engine::MethodTable::of<StruckEnemy>().method("enemyHelathBar", &StruckEnemy::enemyHelathBar);
        return table;
    }
};

TEST_F(LevelController, TheAirStrikeSweepsTheEnemiesInTurnSkippingTheDestroyed) {
    std::vector<std::pair<double, std::string>> strikes;
    std::vector<engine::GameObject*> enemies;
    for (int i = 0; i < 4; ++i) {
        auto& e = engine.world().createObject("ship" + std::to_string(i));
        e.setTag(i == 3 ? SceneNames::Tag::StandingEnemy : SceneNames::Tag::Enemy);
        e.addComponent<StruckEnemy>().strikes = &strikes;
        enemies.push_back(&e);
    }
    buildLevel(600);
    engine.tick();
    ASSERT_EQ(level->enemiesObj.size(), 4u);
    // The tick lets the destruction finish. The list keeps its four places, and the empty one
    // still costs the sweep a full 0.7 s step.
    engine.world().destroy(*enemies[1]);
    engine.tick();
    const double called = engine.time().time();
    level->startCoroutine("showBlastEffect");
    // The sweep takes five steps of 0.7 s, four enemies and a closing one, so 3.5 s after the 1 s
    // lead-in; 3.6 looks just past its end.
    runUntil(called + 1.0 + 3.6);
    ASSERT_EQ(strikes.size(), 3u);
    // After the 1 s lead-in: the first at 0.7 s, the second (gone) passed over at 1.4 s,
    // the third at 2.1 s, the fourth (an emplacement) at 2.8 s; the sweep ends at 3.5 s.
    const double expected[] = {0.7, 2.1, 2.8};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(strikes[i].first - called - 1.0, expected[i], 0.05) << "strike " << i;
        EXPECT_EQ(strikes[i].second, "airForce");
    }
    EXPECT_FALSE(level->showAirForceBlastEffect) << "the sweep is over";
    EXPECT_EQ(level->enemyIndex, 0);
}

// An enemy that notes the frame it was struck in.
struct FrameStruckEnemy : engine::Component {
    std::vector<long>* frames = nullptr;
    // Frame numbers are whole, so the spacing can be compared exactly, without a tolerance for
    // rounding in the clock.
    void enemyHelathBar(std::string) { frames->push_back(world().time().frameCount()); }
    const engine::MethodTable& methods() const override {
        static const engine::MethodTable table =
            engine::MethodTable::of<FrameStruckEnemy>().method("enemyHelathBar", &FrameStruckEnemy::enemyHelathBar);
        return table;
    }
};

TEST_F(LevelController, TheAirStrikeKeepsAnEvenBeatOverALongSweep) {
    // 85 enemies struck late in a long level: at 60 frames a second every
    // strike comes 42 frames after the one before, however late the clock.
    std::vector<long> frames;
    for (int i = 0; i < 85; ++i) {
        auto& e = engine.world().createObject("ship" + std::to_string(i));
        e.setTag(SceneNames::Tag::Enemy);
        e.addComponent<FrameStruckEnemy>().frames = &frames;
    }
    // Long enough for the countdown not to end during the sweep, which starts at 1000 s and lasts
    // about a minute.
    buildLevel(6000);
    engine.tick();
    runUntil(1000.0);
    level->startCoroutine("showBlastEffect");
    // 1 s of lead-in, 85 strikes and a closing step at 0.7 s each, and 1 s to spare: 62.2 s in
    // all.
    runUntil(engine.time().time() + 1.0 + 0.7 * 86 + 1.0);
    ASSERT_EQ(frames.size(), 85u);
    int uneven = 0;
    // Adds 1 for each gap other than 42 frames, which is 0.7 s x 60. Counting gives one message
    // with the total where a check per gap could give 84.
    for (size_t i = 1; i < frames.size(); ++i) uneven += frames[i] - frames[i - 1] != 42;
    EXPECT_EQ(uneven, 0) << "steps that were not 42 frames apart";
    EXPECT_FALSE(level->showAirForceBlastEffect);
}

// The level's press count starts at -1, so the first press changes nothing visible, the second
// shows the view and the third hides it.
TEST_F(LevelController, TwoPressesShowTheBinocularsTheFirstTime) {
    // Created active and before the level, so that the level can find it by its tag; the first
    // tick then switches it off.
    auto& camera = engine.world().createObject("BinoCamera");
    camera.setTag(SceneNames::Tag::BinocularCamera);
    buildLevel();
    auto& overlay = engine.world().createObject("Bino");
    overlay.setActive(false);
    level->Bino = &overlay;
    engine.tick();
    EXPECT_FALSE(camera.activeSelf());
    level->BinoCularOnClick();
    EXPECT_FALSE(camera.activeSelf());
    level->BinoCularOnClick();
    EXPECT_TRUE(camera.activeSelf());
    EXPECT_TRUE(overlay.activeSelf());
    level->BinoCularOnClick();
    EXPECT_FALSE(overlay.activeSelf());
}

// 3 x 1200 collected makes 3600 for the level, and 1000 + 3600 = 4600 in total.
TEST_F(LevelController, TripleCoinsAddsToTheTotalAndOpensTheDeveloperPage) {
    buildLevel();
    engine.tick();
    engine.settings().setInt(StoredKeys::TotalCoins, 1000);
    store->CollectedCoins = 1200;
    level->Get3xCoins();
    EXPECT_EQ(level->coinsInCurrentLevel, 3600);
    EXPECT_EQ(engine.settings().getInt(StoredKeys::TotalCoins), 4600);
    // The cast to a reference throws if the engine has another kind of opener, so the test fails
    // there and opens no real browser.
    auto& opened = dynamic_cast<engine::RecordingUrlOpener&>(engine.urlOpener()).opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://play.google.com/store/apps/developer?id=Kelvadra%20Studio");
}

// Uses its own engine with Level1 alone registered; the fixture would have provided TrainSelection
// too. The controller is added with none of its pages or sources wired, so pausing and leaving
// must also cope with empty references.
TEST(LevelControllerExits, AScreenThatDoesNotExistYetIsLoggedAndTheLevelStays) {
    testing_support::LogCapture log;
    engine::Engine engine;
    engine.registerScene(SceneNames::Scene::level(1), [](engine::Engine& e) {
        e.world().createObject("GameManger").addComponent<GameManger>();
    });
    engine.loadSceneNow(SceneNames::Scene::level(1));
    engine.tick();
    // Pausing first gives the later time scale check its meaning: leaving must restore it to 1
    // even though the next screen cannot be opened.
    GameManger::instance->showPausePage();
    GameManger::instance->homePage();
    engine.tick();
    EXPECT_EQ(engine.activeSceneName(), SceneNames::Scene::level(1));
    EXPECT_NE(GameManger::instance.get(), nullptr);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_TRUE(log->contains(engine::LogLevel::Error, "'TrainSelection'"));
}

// This path opens the failed page but leaves the state at ingameState, unlike a time-out, which
// sets levelFailedState. Three kills at 1000 give 3000 coins, and the level number does not hold
// the refresh back as it does for an ordinary loss in level 3.
TEST_F(LevelController, AfterTheUpgradePopUpTheFailedPageOpensWithoutChangingTheStateAndRefreshes) {
    GameEnums::iCurrentLevel = 7;
    buildLevel();
    engine.tick();
    store->CollectedCoins = 300;  // an older figure
    level->enemiesKilledInCurrentLevel = 3;
    int before = engine.settings().getInt(StoredKeys::AvailableCoins);
    level->upgradePopUpNextBtn();
    EXPECT_EQ(level->buttonClick, GameState::ingameState);
    EXPECT_TRUE(active(level->levelFailedPage));
    EXPECT_TRUE(sounds.played("fail"));
    engine.runFor(5.1);
    EXPECT_EQ(engine.settings().getInt(StoredKeys::AvailableCoins), before + 3000) << "even from level 7";
}

TEST_F(LevelController, AWinRefreshesTheProgressFiveSecondsLater) {
    buildLevel();
    engine.tick();
    store->CollectedCoins = 500;  // an older figure
    // Two kills at 3000 and a minute left: 2 x 3000 + 2 x 60.
    level->enemiesKilledInCurrentLevel = 2;
    // Written by hand after the tick, with no frame before the win, so the countdown cannot
    // replace them first.
    level->min = 1;
    level->sec = 0;
    int before = engine.settings().getInt(StoredKeys::AvailableCoins);
    level->showLevelWinPopUp();
    engine.runFor(4.9);
    EXPECT_EQ(engine.settings().getInt(StoredKeys::AvailableCoins), before);
    engine.runFor(0.2);
    EXPECT_EQ(engine.settings().getInt(StoredKeys::AvailableCoins), before + 6120);
}

// The submarine keeps a press count of its own, so its button and the level's do not start in
// step.
TEST_F(LevelController, TheSubmarinesOwnBinocularButtonShowsTheViewOnTheFirstPress) {
    buildLevel();
    auto& camera = engine.world().createObject("BinoCamera");
    camera.setActive(false);
    auto& movement = level->tankList[0]->addComponent<SubmarineMovement>();
    movement.BinoCamActive = &camera;
    movement.BinoCularOnClick();
    EXPECT_TRUE(camera.activeSelf()) << "its count starts at 0, the level's at -1";
    movement.BinoCularOnClick();
    EXPECT_FALSE(camera.activeSelf());
}

// A level whose submarine can be struck: the blast sound, the health bar, the
// two halves of the screen flash and a hit effect template that records
// where it is spawned.
class PlayerDamage : public LevelController {
protected:
    engine::Image* bar = nullptr;
    engine::GameObject* fadeIn = nullptr;
    engine::GameObject* fadeOut = nullptr;
    // One entry for each spawned effect, in the order of the hits.
    std::vector<engine::Ref<engine::GameObject>> effects;

    // The long default time keeps the countdown from failing the level while damage is being
    // tested. The submarine is chosen before the level starts, and the damage parts are wired
    // before the caller's first tick.
    void buildStruckLevel(int submarine, int levelTime = 600) {
        GameEnums::i_CurrentTrainSelected = submarine;
        buildLevel(levelTime);
        auto scope = engine.world().construct();
        auto& w = engine.world();
        SoundManager::instance->BlastSoundSource = &source(*w.find(SceneNames::Object::SoundManager), "blast");
        bar = &w.createObject("HealthBar").addComponent<engine::Image>();
        bar->setFillAmount(1.0f);
        level->playerHealthBar = bar;
        fadeIn = &page("FlashIn");
        fadeOut = &page("FlashOut");
        level->playerBulletHitEffectFadeIn = fadeIn;
        level->playerBulletHitEffectFadeOut = fadeOut;
        // The level holds the effect by template name, so this text must equal the name registered
        // below.
        level->missileHitEffect = "HitEffect";
        engine.templates().add("HitEffect", [this](engine::GameObject& e) { effects.emplace_back(&e); });
    }
    // Goes through the lookup by name, so the compiler will not notice if the method is renamed.
    void hit(float damage) { level->call("playerHealthBarStatus", damage); }
};

// One submarine's strength. The damage is divided by its shield, which these rows put at 60, 90,
// 120, 150, 180 and 210: submarine 0 loses 10 / 60 a hit, so five hits leave 1/6.
struct ShieldCase {
    int submarine;
    int hitsSurvived;     // hits of damage 10 after which the bar still stands at or above 0.1
    double fillAfterThem;
};

class ShieldTable : public PlayerDamage, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(ShieldTable, EachSubmarinesShieldDividesTheDamageUntilTheBarFallsBelowATenth) {
    const ShieldCase& c = GetParam();
    buildStruckLevel(c.submarine);
    engine.tick();
    for (int i = 0; i < c.hitsSurvived; ++i) hit(10.0f);
    EXPECT_NEAR(bar->fillAmount(), c.fillAfterThem, 1e-5);
    EXPECT_FALSE(active(level->levelFailedPage));
    EXPECT_EQ(level->buttonClick, GameState::ingameState);
    // The losing hit need not empty the bar. Submarine 2 falls from 1/6 to 1/12, about 0.083,
    // which is below a tenth and so lost.
    hit(10.0f);
    EXPECT_TRUE(active(level->levelFailedPage));
    EXPECT_EQ(level->buttonClick, GameState::levelFailedState);
    EXPECT_EQ(sounds.plays("blast").size(), static_cast<size_t>(c.hitsSurvived + 1)) << "a blast for every hit";
}

INSTANTIATE_TEST_SUITE_P(EverySubmarine, ShieldTable,
                         ::testing::Values(ShieldCase{0, 5, 1.0 / 6}, ShieldCase{1, 8, 1.0 / 9}, ShieldCase{2, 10, 1.0 / 6},
                                           ShieldCase{3, 13, 2.0 / 15}, ShieldCase{4, 16, 1.0 / 9},
                                           ShieldCase{5, 18, 1.0 / 7}),
                         [](const auto& info) { return "Submarine" + std::to_string(info.param.submarine); });

TEST_F(PlayerDamage, AHitAfterTheLevelIsWonStillLowersTheBarAndOpensTheFailedPage) {
    buildStruckLevel(0);
    engine.tick();
    bar->setFillAmount(0.15f);
    level->showLevelWinPopUp();
    hit(3.0f);  // 0.15 - 0.05 leaves a tenth: not yet lost
    EXPECT_NEAR(bar->fillAmount(), 0.1f, 1e-6);
    EXPECT_FALSE(active(level->levelFailedPage));
    // 0.6 / 60 takes off another 0.01, leaving about 0.09, just below the limit.
    hit(0.6f);
    EXPECT_TRUE(active(level->levelFailedPage));
}

TEST_F(PlayerDamage, ASubmarineWithoutAShieldLogsAnErrorAndKeepsTheBar) {
    testing_support::LogCapture log;
    buildStruckLevel(0);
    engine.tick();
    // One past the last valid index, 5. The hit must be refused before the bar or the page is
    // touched.
    level->tankNo = GameManager::kSubmarineCount;
    hit(10.0f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_FALSE(active(level->levelFailedPage));
    EXPECT_TRUE(log->contains(engine::LogLevel::Error, "no shield for submarine 6"));
}

TEST_F(PlayerDamage, TwoHitsShowOverlappingFlashesEachInTwoHalves) {
    buildStruckLevel(2);
    // A place away from the origin, so an effect left at a default position would be noticed.
    level->tankList[2]->transform().setPosition({4, 20, -3});
    engine.tick();
    const double first = engine.time().time();
    level->startCoroutine("showPlayerHitEffect");
    runUntil(first + 0.3);
    // Read from the clock, not computed as first + 0.3, because runUntil stops on a whole frame.
    const double second = engine.time().time();
    level->startCoroutine("showPlayerHitEffect");
    // No tick lies between the second start and this check, so the routine runs up to its first
    // wait inside startCoroutine.
    ASSERT_EQ(effects.size(), 2u);
    ASSERT_TRUE(effects[1]);
    EXPECT_EQ(effects[1]->transform().position(), glm::vec3(4, 20, -3)) << "on the submarine";
    struct Expect {
        double at;
        bool in, out;
    };
    // The first routine switches the second's fade-in off 0.5 s after the
    // second hit, and its fade-out off while the second's still runs.
    for (const Expect& e : {Expect{second + 0.45, true, false}, Expect{second + 0.55, false, true},
                            Expect{first + 1.55, false, true}, Expect{first + 1.65, false, false},
                            Expect{second + 1.65, false, false}}) {
        runUntil(e.at);
        EXPECT_EQ(fadeIn->activeSelf(), e.in) << "at " << e.at - first;
        EXPECT_EQ(fadeOut->activeSelf(), e.out) << "at " << e.at - first;
    }
}

TEST_F(PlayerDamage, AHeldBodyIsReleasedATenthOfASecondLaterUnableToRollOrPitch) {
    testing_support::LogCapture log;
    buildStruckLevel(0);
    engine.tick();
    engine::GameObject& sub = *level->tankList[0];
    auto& body = sub.addComponent<engine::RigidBody>();
    auto& other = engine.world().createObject("Sunk");
    other.addComponent<engine::RigidBody>();
    for (engine::GameObject* held : {&sub, &other}) {
        held->getComponent<engine::RigidBody>()->setKinematic(true);
        // Starting from fully frozen and kinematic makes both changes of the release visible.
        held->getComponent<engine::RigidBody>()->setConstraints(engine::RigidBodyConstraints::FreezeAll);
        level->startCoroutine("Close", engine::Ref<engine::GameObject>(held));
    }
    // The routine holds a reference, which is empty by the time the wait ends. It must pass over
    // the lost body and still reach its second log line, hence the count of 2 below.
    engine.world().destroy(other);  // gone before its release
    const double held = engine.time().time();
    EXPECT_TRUE(log->contains("IEMURATOR......................1"));
    runUntil(held + 0.08);
    EXPECT_TRUE(body.isKinematic());
    runUntil(held + 0.12);
    EXPECT_FALSE(body.isKinematic());
    // Moving along all axes and turning about Y are free again; rotation about X and Z stays
    // frozen.
    EXPECT_EQ(body.constraints(), engine::RigidBodyConstraints::FreezeRotationX | engine::RigidBodyConstraints::FreezeRotationZ);
    EXPECT_EQ(log->count("IEMURATOR......................2"), 2u);
}

// Losing the submarine to collisions does not fail the level by itself: the state stays in game
// and the 20 s countdown is what opens the failed page.
TEST_F(PlayerDamage, TheLevelGoesOnUntilTheTimerAfterTheSubmarineIsRemoved) {
    buildStruckLevel(0, 20);
    auto& counter = level->tankList[0]->addComponent<SubmarineHit>();
    engine.tick();
    auto& wall = engine.world().createObject("Cube");
    engine::Collision scrape;
    scrape.gameObject = &wall;
    // The collisions are handed over directly, so no physics contact has to be arranged.
    for (int i = 0; i < 20; ++i) counter.onCollisionEnter(scrape);
    runUntil(5.0);
    EXPECT_EQ(level->playerObj.get(), nullptr) << "the submarine is gone";
    EXPECT_EQ(level->buttonClick, GameState::ingameState);
    level->startCoroutine("showPlayerHitEffect");
    EXPECT_TRUE(effects.empty()) << "no submarine to put the hit effect on";
    // The screen flash still runs without a submarine; just the effect placed on it is left out.
    EXPECT_TRUE(fadeIn->activeSelf());
    runUntil(21.5);
    EXPECT_TRUE(active(level->levelFailedPage));
}

TEST(LoadingPageTest, DoesNothingWithoutASceneNameAndOpensTheNamedOne) {
    GameEnums::resetRunValues();
    engine::Engine engine;
    engine.registerScene(SceneNames::Scene::Loading, [](engine::Engine& e) { e.world().createObject("Page").addComponent<LoadingPage>(); });
    engine.registerScene(SceneNames::Scene::level(4), [](engine::Engine&) {});
    engine.loadSceneNow(SceneNames::Scene::Loading);
    GameEnums::sSceneToBeLoaded = "";
    // Loading the scene at once has already built the page, so the lookup finds it. This request
    // is a direct call, while the second goes by name and so also covers the method's
    // registration.
    engine.world().findObjectOfType<LoadingPage>()->ieRequestToLoadNextScene();
    engine.tick();
    EXPECT_EQ(engine.activeSceneName(), SceneNames::Scene::Loading);
    GameEnums::sSceneToBeLoaded = SceneNames::Scene::level(4);
    engine.world().findObjectOfType<LoadingPage>()->call("ieRequestToLoadNextScene");
    engine.tick();
    EXPECT_EQ(engine.activeSceneName(), SceneNames::Scene::level(4));
}

}  // namespace
