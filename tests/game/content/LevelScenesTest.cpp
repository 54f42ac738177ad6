/*
 * Follows a player into a level and then through its pages and dangers. The first tests set the
 * run's choices in GameEnums, open the loading page and step the engine until the level replaces
 * it, comparing labels and countdown with the level's own file. The later ones share a fixture
 * that opens level 1 directly, with physics and sound, and sends key presses through an input
 * backend polled by the engine. Game state is reached through static instances and the static
 * GameEnums values, so each test resets the run values before it builds any scene.
 */
#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "content/common/ContentFolders.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelScenes.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Display.h"
#include "engine/ui/Text.h"
#include "game/core/GameEnums.h"
#include "game/core/GameManager.h"
#include "game/core/GameManger.h"
#include "game/core/SceneNames.h"

namespace {

TEST(LevelScenes, TheLoadingPageOpensTheChosenLevelWithTheChosenSubmarine) {
    // These values are static and outlive the engine, so an earlier test's choices would otherwise
    // leak into this one.
    GameEnums::resetRunValues();
    engine::Engine engine;
    engine::Display display(engine, std::make_unique<engine::HeadlessRenderBackend>());  // a level sets its fog
    content::registerAll(engine);
    for (int n = 1; n <= 20; ++n) EXPECT_TRUE(engine.hasScene(SceneNames::Scene::level(n)));

    // All three choices must be in place before the loading scene opens: the scene name decides
    // which level is announced and opened, and the number 4 picks the boat from a list counted
    // from 0.
    GameEnums::sSceneToBeLoaded = SceneNames::Scene::level(3);
    GameEnums::iCurrentLevel = 3;
    GameEnums::i_CurrentTrainSelected = 4;
    engine.loadSceneNow(content::kLoadingSceneName);
    engine.tick();
    // While the level builds, the page tells its name and what it asks.
    const auto plan3 = content::LevelFile::load(content::ContentFolders::search(), 3,
                                                {&engine.templates(), &content::levelFields()});
    // An empty brief would let the comparison below pass with a blank label.
    ASSERT_FALSE(plan3.brief.empty());
    engine::GameObject* title = engine.world().find("LoadingCanvas/LoadingPage/LevelTitle");
    engine::GameObject* brief = engine.world().find("LoadingCanvas/LoadingPage/LevelBrief");
    ASSERT_TRUE(title && brief);
    EXPECT_EQ(title->getComponent<engine::Text>()->text, "Level 3: " + plan3.title);
    EXPECT_EQ(brief->getComponent<engine::Text>()->text, plan3.brief);
    // Only the address is kept, to show later that the same store object survives the change of
    // scene.
    GameManager* store = GameManager::instance.get();
    ASSERT_NE(store, nullptr);
    // Stops 0.2 s short of the reading time, when the page must still be up. The 1.2 s that follow
    // end about a second past it, when the level must be open.
    engine.runFor(content::kLevelBriefSeconds - 0.2);
    EXPECT_EQ(engine.activeSceneName(), content::kLoadingSceneName) << "the page stays while the brief is read";
    engine.runFor(1.2);
    ASSERT_EQ(engine.activeSceneName(), SceneNames::Scene::level(3));
    EXPECT_EQ(GameManager::instance.get(), store) << "the loading page's store goes on; the level's copy went";
    // The level has a store of its own, so two could be left after the change; exactly one may
    // remain.
    EXPECT_EQ(engine.world().findObjectsOfType<GameManager>().size(), 1u);

    GameManger* level = GameManger::instance.get();
    ASSERT_NE(level, nullptr);
    // The expected countdown is read from the level's file again, so retuning the level does not
    // break the test.
    EXPECT_EQ(level->LevelTime, content::LevelFile::load(content::ContentFolders::search(), 3,
                                                         {&engine.templates(), &content::levelFields()})
                                    .countdown);
    auto players = engine.world().findAllWithTag(SceneNames::Tag::Player);
    ASSERT_EQ(players.size(), 1u);
    // Just one object may carry the player's tag, and it must be the chosen entry of the list; a
    // second tagged boat would already have failed the count above.
    EXPECT_EQ(players[0], level->tankList[4].get());
    EXPECT_EQ(level->tankNo, 4);
    EXPECT_NE(engine.world().find(SceneNames::Object::EnemyGroup), nullptr);
    EXPECT_FALSE(level->BinoCamActive->activeSelf()) << "found by its tag, off until the binoculars are used";
    EXPECT_TRUE(display.render().settings().fog) << "the level starts under the surface, in its fog";
    ASSERT_NE(engine.world().find("Sea/WaterSurface"), nullptr);
    EXPECT_FLOAT_EQ(engine.world().find("Sea/WaterSurface")->transform().position().y, content::kSurfaceHeight);
    // The countdown drives the level's own label.
    int remaining = level->min * 60 + level->sec;
    // The level has run for about a second, so the clock must have started but lost no more than
    // two seconds. From a countdown of 120, only 118 and 119 pass.
    EXPECT_GE(remaining, level->LevelTime - 2);
    EXPECT_LT(remaining, level->LevelTime);
    EXPECT_EQ(level->timmerText->text, GameManger::formatTimer(level->min, level->sec));
}

TEST(LevelScenes, TheLoadingPageNamesOnlyALevelThatHasAFile) {
    GameEnums::resetRunValues();
    engine::Engine engine;
    engine::Display display(engine, std::make_unique<engine::HeadlessRenderBackend>());
    content::registerAll(engine);
    // The cases are a menu scene, a number past the last level, a leading zero, zero itself, and
    // letters where the number belongs. All of them go through one engine, each load replacing the
    // page before it.
    for (const char* next : {"TrainSelection", "Level21", "Level03", "Level0", "Levels"}) {
        SCOPED_TRACE(next);
        GameEnums::sSceneToBeLoaded = next;
        engine.loadSceneNow(content::kLoadingSceneName);
        // The page itself must still open for such a name; only the title and the brief are left
        // out.
        EXPECT_NE(engine.world().find("LoadingCanvas/LoadingPage/LoadingText"), nullptr);
        EXPECT_EQ(engine.world().find("LoadingCanvas/LoadingPage/LevelTitle"), nullptr);
        EXPECT_EQ(engine.world().find("LoadingCanvas/LoadingPage/LevelBrief"), nullptr);
    }
    // A return of 0 means that the name is not a level's. The whole rest of the name has to be a
    // number, so a stray letter after valid digits gives 0 as well.
    EXPECT_EQ(content::levelOfScene("Level12"), 12);
    EXPECT_EQ(content::levelOfScene("Level03"), 0) << "the menus never write leading zeros";
    EXPECT_EQ(content::levelOfScene("Level"), 0);
    EXPECT_EQ(content::levelOfScene("Level1x"), 0);
}

}  // namespace

#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/input/InputBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Display.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

// The back key, pressed by the test and seen in the next frame.
struct BackKey : engine::InputBackend {
    // Set by a test to ask for one press; the next poll delivers it and clears the flag, so each
    // setting gives exactly one press.
    bool pressed = false;
    void poll(engine::Input& input, double) override {
        if (!pressed) return;
        // Down and up are sent in the same poll, so the key is not left held and cannot act again
        // in later frames.
        input.keyEvent(engine::Key::Escape, true);
        input.keyEvent(engine::Key::Escape, false);
        pressed = false;
    }
};

// Level 1 as the program builds it, with physics, sound and a display.
class PlayedLevel : public ::testing::Test {
protected:
    // The order of these members matters. The display refers to the engine and the engine to the
    // modules, and as members are destroyed in reverse, each goes before what it depends on.
    engine::AudioSystem audio{std::make_unique<engine::HeadlessAudioBackend>()};
    engine::PhysicsWorld physics;
    engine::Engine engine;
    engine::Display display{engine, std::make_unique<engine::HeadlessRenderBackend>()};
    // The engine owns this backend once SetUp has handed it over; the pointer is kept only so that
    // tests can set its flag.
    BackKey* back = nullptr;
    GameManger* level = nullptr;

    void SetUp() override {
        GameEnums::resetRunValues();
        engine.addModule(physics);
        engine.addModule(audio);
        auto keys = std::make_unique<BackKey>();
        back = keys.get();
        engine.setInputBackend(std::move(keys));
        // The press positions in the tests below are pixels on this screen, so changing its size
        // means changing them too.
        engine.input().setScreenSize(1280, 800);
        content::registerAll(engine);
        // Stands in for the loading page, which these tests skip, and has to come before the scene
        // is loaded.
        content::prepareToOpen("Level1");
        engine.loadSceneNow("Level1");
        engine.tick();
        level = GameManger::instance.get();
        ASSERT_NE(level, nullptr);
    }

    // The nearest object named with `kind` above what a press at `point`
    // (pixels from the bottom-left) lands on.
    std::string under(glm::vec2 point, const std::string& kind) {
        // Laid out afresh, so that a page shown or resized since the last frame is hit where it
        // now stands.
        display.ui().layout();
        engine::Graphic* hit = display.ui().raycast(point);
        // The climb starts at the graphic that was hit and stops at the first match. Asked for
        // "Page", a hit on PauseRestartButton goes up through Card and gives "PausePage", before
        // the outer "Pages" is reached.
        for (engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
            if (t->gameObject().name().find(kind) != std::string::npos) return t->gameObject().name();
        // The two answers keep failures apart: something was hit but belongs to no such object, or
        // the press landed on nothing.
        return hit ? "no " + kind : "nothing";
    }
    std::string pageUnder(glm::vec2 point) { return under(point, "Page"); }
};

TEST_F(PlayedLevel, ThePausePageTakesEveryPressFromItsFirstFrame) {
    level->showPausePage();
    engine.tick();  // the card has only begun to pop in
    for (const char* name : {"HUD/FireButton", "HUD/MissileButton", "HUD/AirForceButton", "HUD/PauseButton"}) {
        engine::GameObject* control = engine.world().find(name);
        ASSERT_NE(control, nullptr) << name;
        glm::vec3 corners[4];
        // Corners 0 and 2 are diagonal opposites, so their average is the middle of the control.
        control->getComponent<engine::RectTransform>()->worldCorners(corners);
        const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
        EXPECT_EQ(pageUnder(centre), "PausePage") << name << ": a press must not reach the stood-still game";
    }
}

TEST_F(PlayedLevel, TheBackKeyOnAResultPageShowsThePausePageOnTopTakingTheClicks) {
    const glm::vec2 restart{640, 280};  // both pages have a Restart button there
    level->showLevelWinPopUp();
    engine.tick();
    EXPECT_EQ(pageUnder(restart), "LevelCompletePage");
    back->pressed = true;
    engine.tick();
    ASSERT_TRUE(level->pausePage->activeSelf());
    for (int i = 0; i < 30; ++i) engine.tick();  // it pops in, in real time: the game is paused
    EXPECT_EQ(pageUnder(restart), "PausePage") << "the page shown last is drawn over the other and takes the press";
    // The same key closes the page it opened, so this second press must uncover the result page.
    back->pressed = true;
    engine.tick();
    EXPECT_EQ(pageUnder(restart), "LevelCompletePage") << "closing the pause page shows the result page again";
}

TEST_F(PlayedLevel, TheMineFieldSinksTheBoatWithSmokeThenABlastAndThePausePageStaysAtHand) {
    // The tutorial's help texts open the level at half speed; the timings below are at full speed.
    engine.runFor(6.1);
    // The waits below count on full speed; in slowed time the 5 s steps would end before the smoke
    // and the blast were due.
    ASSERT_FLOAT_EQ(engine.world().time().timeScale(), 1.0f);
    engine::GameObject* boat = level->tankList[0].get();
    ASSERT_NE(boat, nullptr);
    auto* movement = boat->getComponent<SubmarineMovement>();
    ASSERT_TRUE(movement->Smoke && movement->Explode) << "the boat's smoke and blast are wired";
    // The boat is set down in the middle of the field rather than driven there, so the moment of
    // the hit is known.
    boat->transform().setPosition(engine.world().find("MineField")->transform().position());
    engine.runFor(0.1);
    EXPECT_TRUE(movement->Smoke->activeInHierarchy()) << "smoke at once";
    EXPECT_FALSE(movement->Explode->activeInHierarchy());
    // Brings the time since the boat was set down to 5.1 s, just past the blast. The next wait
    // makes it 10.2 s, just past the boat's removal.
    engine.runFor(5.0);
    EXPECT_TRUE(movement->Explode->activeInHierarchy()) << "the blast 5 s later";
    engine.runFor(5.1);
    // The list's reference empties when the boat is destroyed. From here on `boat` and `movement`
    // dangle and must not be used.
    EXPECT_EQ(level->tankList[0].get(), nullptr) << "the boat is gone 10 s after the hit";
    EXPECT_EQ(level->buttonClick, GameState::ingameState) << "the level goes on until its countdown ends";
    engine::GameObject* pause = engine.world().find("HUD/PauseButton");
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->activeInHierarchy());
    // 60 pixels in from the right and 56 down from the top, which is (1220, 744) counted from the
    // bottom-left.
    EXPECT_EQ(under({1280 - 60, 800 - 56}, "Button"), "PauseButton") << "the pause button is free to press";
    // The click is invoked directly, as the check above has already shown that a press there lands
    // on this button.
    pause->getComponent<engine::Button>()->onClick.invoke();
    EXPECT_TRUE(level->pausePage->activeSelf());
    for (const char* name : {"Pages/PausePage/Card/PauseRestartButton", "Pages/PausePage/Card/PauseHomeButton"})
        EXPECT_NE(engine.world().find(name), nullptr) << name;
}

}  // namespace
