/*
 * Drives the level selection screen by simulated pointer and keys, and checks which levels open,
 * what unlocking them all costs, what the brief line says and which stars are lit. Each test
 * stores its progress through open, which loads the scene, then queues input on Hand. The engine
 * polls Hand as its input backend, one queued step at a time, so queued input takes effect only
 * once frames are run. The tap and hover helpers run those frames themselves; keys queued directly
 * need a runFrames call.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "content/GameContent.h"
#include "content/levels/LevelScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/input/InputBackend.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Display.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameEnums.h"
#include "game/core/GameManger.h"
#include "game/core/SceneNames.h"
#include "game/core/StoredKeys.h"
#include "game/menus/LevelSelection.h"

namespace {

// A finger on the mouse: each tap presses in one frame and lets go in the next.
struct Hand : engine::InputBackend {
    // One entry is one poll's worth of input. With the queue empty, poll changes nothing, so the
    // pointer rests where it was.
    std::deque<std::function<void(engine::Input&)>> frames;
    void poll(engine::Input& input, double) override {
        if (frames.empty()) return;
        frames.front()(input);
        frames.pop_front();
    }
    void tap(glm::vec2 point) {
        // The point is captured by value because the step runs in a later frame, after tap has
        // returned.
        frames.push_back([point](engine::Input& in) {
            in.pointerMove(point);
            in.pointerMove(point);  // the first move only places the pointer
            in.pointerButton(0, true);
        });
        frames.push_back([](engine::Input& in) { in.pointerButton(0, false); });
    }
};

// The game's content in a headless engine with sound and a display, opened
// on the level selection with a stored progress of `unlocked` levels.
class LevelSelectionScene : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so audio, which the engine is given by reference,
    // outlives the engine, and the display goes first.
    engine::AudioSystem audio{std::make_unique<engine::HeadlessAudioBackend>()};
    engine::Engine engine;
    engine::Display display{engine, std::make_unique<engine::HeadlessRenderBackend>()};
    // The engine takes ownership of the backend in SetUp; this pointer only lets the tests queue
    // input on it.
    Hand* hand = nullptr;

    void SetUp() override {
        // These values are static and would otherwise carry over from one test to the next in the
        // same process.
        GameEnums::resetRunValues();
        engine.addModule(audio);
        auto input = std::make_unique<Hand>();
        // Taken before the move below, which leaves input empty.
        hand = input.get();
        engine.setInputBackend(std::move(input));
        engine.input().setScreenSize(1280, 800);
        content::registerAll(engine);
    }

    void open(int unlocked, int storedCoins) {
        // The settings are written before the scene loads, so the screen finds them when it
        // starts.
        engine.settings().setInt(StoredKeys::UnlockedLevels, unlocked);
        engine.settings().setInt(StoredKeys::AvailableCoins, 5000);
        engine.settings().setInt(StoredKeys::TotalCoins, storedCoins);
        engine.loadSceneNow(SceneNames::Scene::LevelSelection);
        engine.tick();
        ASSERT_NE(LevelSelection::instance.get(), nullptr);
    }

    // Taps the middle of the shown object at `path` and runs the two frames.
    void tap(const std::string& path) {
        engine::GameObject* o = engine.world().find(path);
        ASSERT_NE(o, nullptr) << path << " is not on show";
        // Layout is brought up to date first, so that the corners match what is on show now, for
        // instance after a page change.
        display.ui().layout();
        glm::vec3 corners[4];
        o->getComponent<engine::RectTransform>()->worldCorners(corners);
        // Corners 0 and 2 lie opposite each other, so their average is the centre: (100, 200) and
        // (300, 260) give (200, 230).
        hand->tap(glm::vec2(corners[0] + corners[2]) * 0.5f);
        // One frame for the press and one for the release, which leaves the queue empty for the
        // next call.
        engine.runFrames(2);
    }
    // Rests the pointer on the middle of the shown object, pressing nothing.
    void hover(const std::string& path) {
        engine::GameObject* o = engine.world().find(path);
        ASSERT_NE(o, nullptr) << path << " is not on show";
        display.ui().layout();
        glm::vec3 corners[4];
        o->getComponent<engine::RectTransform>()->worldCorners(corners);
        const glm::vec2 point = glm::vec2(corners[0] + corners[2]) * 0.5f;
        hand->frames.push_back([point](engine::Input& in) {
            in.pointerMove(point);
            in.pointerMove(point);
        });
        engine.runFrames(2);
    }
    std::string button(int level) { return "Level" + std::to_string(level) + "Button"; }
    // The full path includes the page's group, so a lookup also tells whether that page is
    // showing: onPage(1, 4) is LevelSelectionCanvas/LevelGrp1/Level4Button.
    std::string onPage(int page, int level) {
        return "LevelSelectionCanvas/LevelGrp" + std::to_string(page) + "/" + button(level);
    }
};

TEST_F(LevelSelectionScene, WithThreeLevelsOpenLevelFourRefusesAndLevelThreeOpensThroughTheLoadingPage) {
    open(3, 0);
    EXPECT_EQ(engine.world().find("LevelSelectionCanvas/Purse/TotalCoins")->getComponent<engine::Text>()->text, "5000");
    tap(onPage(1, 4));
    // A full second passes before the check, so a load that started late would be caught as well.
    engine.runFor(1.0);
    EXPECT_EQ(engine.activeSceneName(), SceneNames::Scene::LevelSelection);
    EXPECT_EQ(GameEnums::iCurrentLevel, 1);

    tap(onPage(1, 3));
    EXPECT_EQ(engine.activeSceneName(), SceneNames::Scene::Loading);
    EXPECT_EQ(GameEnums::iCurrentLevel, 3);
    // The loading page holds the level's brief for a set time; the extra half second leaves room
    // for the change of scene.
    engine.runFor(content::kLevelBriefSeconds + 0.5);
    ASSERT_EQ(engine.activeSceneName(), SceneNames::Scene::level(3));
    ASSERT_NE(GameManger::instance.get(), nullptr);
}

TEST_F(LevelSelectionScene, UnlockingEveryLevelOpensTheLastOneOnPageThree) {
    // Unlocking takes 300000, so the odd 250 is what the purse must show afterwards.
    open(3, 300000 + 250);
    tap("LevelSelectionCanvas/UnlockAllButton");
    EXPECT_EQ(engine.settings().getInt(StoredKeys::UnlockedLevels), 20);
    EXPECT_EQ(engine.world().find("LevelSelectionCanvas/Purse/TotalCoins")->getComponent<engine::Text>()->text, "250");
    EXPECT_EQ(engine.world().find("LevelSelectionCanvas/UnlockAllButton"), nullptr) << "hidden once bought";
    const LevelSelection& screen = *LevelSelection::instance.get();
    ASSERT_EQ(screen.LevelButton.size(), 20u);
    for (const auto& b : screen.LevelButton)
        EXPECT_EQ(b->getComponent<engine::Image>()->sprite, screen._sprites[0]) << b->name();

    EXPECT_EQ(engine.world().find(onPage(3, 20)), nullptr) << "the scene opens on page 1";
    tap("LevelSelectionCanvas/Nextbtn");
    // Page 2 has a next button of its own, so reaching page 3 takes two different buttons.
    tap("LevelSelectionCanvas/Nextbtn2");
    EXPECT_EQ(engine.world().find(onPage(1, 1)), nullptr);
    tap(onPage(3, 20));
    engine.runFor(content::kLevelBriefSeconds + 0.5);
    EXPECT_EQ(engine.activeSceneName(), SceneNames::Scene::level(20));
    EXPECT_EQ(GameEnums::iCurrentLevel, 20);
}

TEST_F(LevelSelectionScene, TheLineUnderTheGridBriefsTheNewestLevelThenTheOneUnderThePointerOrTheFocus) {
    open(3, 0);
    engine.tick();
    // The pointer is kept for the whole test: hovering, keys and page changes must all rewrite
    // this same Text.
    const engine::Text* line = engine.world().find("LevelSelectionCanvas/LevelBrief")->getComponent<engine::Text>();
    ASSERT_FALSE(content::levelBrief(3).empty());
    EXPECT_EQ(line->text, "Level 3, " + content::levelTitle(3) + ": " + content::levelBrief(3)) << "the one to play next";
    hover(onPage(1, 5));
    EXPECT_EQ(line->text, "Level 5, " + content::levelTitle(5) + " (locked): " + content::levelBrief(5));
    // The keyboard's focus wins over the pointer: the first arrow shows it on
    // the back button, down takes it into the grid and right along it.
    for (engine::Key key : {engine::Key::RightArrow, engine::Key::DownArrow, engine::Key::RightArrow}) {
        hand->frames.push_back([key](engine::Input& in) { in.keyEvent(key, true); });
        hand->frames.push_back([key](engine::Input& in) { in.keyEvent(key, false); });
    }
    // Three keys, each pressed and released, fill six frames; the seventh runs with no new input
    // before the checks.
    engine.runFrames(7);
    ASSERT_NE(display.ui().focus().focused(), nullptr);
    EXPECT_EQ(display.ui().focus().focused()->gameObject().name(), button(2));
    EXPECT_EQ(line->text, "Level 2, " + content::levelTitle(2) + ": " + content::levelBrief(2)) << "unlocked";
    // Page 2 does not show level 3: the line takes its first level until the pointer rests on one.
    tap("LevelSelectionCanvas/Nextbtn");
    // The tap left the pointer on the next button; the title is a spot with no level under it, so
    // page 2's first level, 9, is briefed.
    hover("LevelSelectionCanvas/Title");
    EXPECT_EQ(line->text, "Level 9, " + content::levelTitle(9) + " (locked): " + content::levelBrief(9));
}

}  // namespace

// Each open level's tile lights its best stars from the stored grades; a
// locked tile shows none.
TEST_F(LevelSelectionScene, EachOpenLevelShowsItsBestStars) {
    // One digit per level, starting at level 1: 3, 0 and 2 stars. Level 4 is open but has no
    // digit.
    engine.settings().setString(StoredKeys::BestStars, "302");
    open(4, 0);
    // Counts the stars in the lit colour; -1 keeps a row that is not on show apart from one with
    // no star lit.
    auto lit = [&](int level) {
        engine::GameObject* row = engine.world().find(onPage(1, level) + "/Stars");
        if (!row) return -1;  // not on show
        int count = 0;
        for (engine::Transform* star : row->transform().children())
            if (star->gameObject().getComponent<engine::Image>()->color == LevelSelection::instance->litStar) ++count;
        return count;
    };
    EXPECT_EQ(lit(1), 3);
    EXPECT_EQ(lit(2), 0);
    EXPECT_EQ(lit(3), 2);
    EXPECT_EQ(lit(4), 0) << "open but never graded";
    EXPECT_EQ(lit(5), -1) << "a locked level shows no stars";
    // Level 4 is shown without a grade, yet the stored text must not be padded with a digit for
    // it.
    EXPECT_EQ(engine.settings().getString(StoredKeys::BestStars), "302") << "showing changes nothing stored";
}
