// The tutorial's prompt driver, its help panel, the binocular zoom slider and
// the throttle's reset hook.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameManger.h"
#include "game/core/SceneNames.h"
#include "game/player/InputAxisScrollbar.h"
#include "game/screens/HelpManager.h"
#include "game/screens/SliderView.h"
#include "game/screens/TutorialScript.h"
#include "tests/engine/core/Recorder.h"

namespace {

// Builds the tutorial scene by hand: hidden prompts, controls shrunk to nothing in x and y, a
// hidden stop trigger and a level time of 150 seconds. Tests read prompts and controls back as
// strings of 0s and 1s, one place per slot, so a single comparison also catches a slot that
// changed by mistake.
class Tutorial : public ::testing::Test {
protected:
    engine::Engine engine;
    // Bound to the engine's world, so the engine has to be declared first.
    engine::World& w = engine.world();
    GameManger* level = nullptr;
    TutorialScript* tutorial = nullptr;
    std::array<engine::GameObject*, 6> prompts{};
    std::array<engine::GameObject*, 9> controls{};
    engine::GameObject* stopTrigger = nullptr;

    void SetUp() override {
        // The aimed name is static and outlives a test, so it is cleared here and in TearDown() to
        // keep an aim from carrying over.
        TutorialScript::enemyName.clear();
        // Built as a level file builds it: awake sees the fields set.
        std::optional<engine::World::ConstructionScope> scope(w.construct());
        level = &w.createObject("GameManger").addComponent<GameManger>();
        level->LevelTime = 150;
        auto& driver = w.createObject("Tutorial");
        tutorial = &driver.addComponent<TutorialScript>();
        for (size_t i = 0; i < prompts.size(); ++i) {
            prompts[i] = &w.createObject("Prompt" + std::to_string(i));
            prompts[i]->setActive(false);
            tutorial->tutorialObjs[i] = prompts[i];
        }
        for (size_t i = 0; i < controls.size(); ++i) {
            controls[i] = &w.createObject("Control" + std::to_string(i));
            controls[i]->transform().setLocalScale({0.0f, 0.0f, 0.5f});
            tutorial->buttonObjs[i] = controls[i];
        }
        stopTrigger = &w.createObject("StopHere");
        stopTrigger->setActive(false);
        tutorial->isStopTrigger = stopTrigger;
        // Ending the scope lets the components wake with their fields filled in; the tick after it
        // gives the tutorial its first frame.
        scope.reset();
        engine.tick();
    }
    void TearDown() override { TutorialScript::enemyName.clear(); }

    engine::GameObject& ship(const std::string& name, const char* tag = SceneNames::Tag::Enemy) {
        auto& o = w.createObject(name);
        o.setTag(tag);
        return o;
    }
    std::vector<engine::GameObject*> ships(int n) {
        std::vector<engine::GameObject*> made;
        for (int i = 0; i < n; ++i) made.push_back(&ship("Ship" + std::to_string(i)));
        return made;
    }
    // Which prompts are shown, as a string of 0s and 1s for slots 0 to 5.
    std::string shown() const {
        std::string s;
        for (auto* p : prompts) s += p->activeSelf() ? '1' : '0';
        return s;
    }
    // Which controls are at full size, slots 0 to 8.
    std::string revealed() const {
        std::string s;
        // The comparison with 1 is exact, so a control still growing counts as hidden and a
        // finished tween has to land on full size.
        for (auto* c : controls) s += c->transform().localScale().x == 1.0f ? '1' : '0';
        return s;
    }
    // Sets the name the tutorial reads and ticks once so that it reacts; an empty name means the
    // player looks away.
    void aimAt(const std::string& name) {
        TutorialScript::enemyName = name;
        engine.tick();
    }
};

TEST_F(Tutorial, TheOpeningPopsInTheFirstControlsThenShowsTheSteeringPromptAndHoldsTheCountdown) {
    EXPECT_FALSE(level->isTutorialFinish);
    // 1.4 s is just short of the 1.5 s delay. One more second passes 1.5 + 0.8 = 2.3 s, when the
    // tweens are done.
    engine.runFor(1.4);
    EXPECT_EQ(revealed(), "000000000") << "nothing grows before 1.5 s";
    EXPECT_EQ(shown(), "000000");
    engine.runFor(1.0);  // 2.4 s: both tweens have run their 0.8 s
    EXPECT_EQ(revealed(), "001100000");
    EXPECT_FLOAT_EQ(controls[2]->transform().localScale().z, 0.5f) << "depth scale left alone";
    EXPECT_EQ(shown(), "010000") << "the steering prompt follows the pop-in";
    EXPECT_EQ(level->timmerText.get(), nullptr);
    EXPECT_FALSE(level->isTutorialFinish) << "still held: the player has not steered";
}

struct AimCase {
    int shipsLeft;
    bool gunFiredBefore;
    const char* shownAfter;     // prompts 0..5, starting from prompts 1 and 4 shown
    const char* revealedAfter;  // controls 0..8
};

class TutorialAim : public Tutorial, public ::testing::WithParamInterface<AimCase> {};

// Prompts 1 and 4 are raised first, so the start is "010010" and each row shows both what goes up
// and what comes down. With four ships prompt 2 replaces prompt 1; with two, prompt 3 joins them
// unless the gun has been fired. onlyOnce is set in the zero-ship row too, where prompts and
// controls stay as they were.
TEST_P(TutorialAim, TheFirstAimAtAnEnemyReactsToTheShipsLeft) {
    const AimCase& c = GetParam();
    prompts[1]->setActive(true);
    prompts[4]->setActive(true);
    tutorial->bulletFirePress = c.gunFiredBefore;
    ships(c.shipsLeft);
    // A standing emplacement never counts as a ship.
    ship("Tower", SceneNames::Tag::StandingEnemy);
    aimAt("Tower");
    EXPECT_EQ(shown(), c.shownAfter);
    EXPECT_EQ(revealed(), c.revealedAfter);
    EXPECT_TRUE(tutorial->onlyOnce);
}

INSTANTIATE_TEST_SUITE_P(
    ShipsLeft, TutorialAim,
    ::testing::Values(AimCase{4, false, "001010", "000011000"},  // missile prompt, steering prompt gone
                      AimCase{3, false, "001010", "000011000"},
                      AimCase{2, false, "010110", "000011100"},  // machine-gun prompt
                      AimCase{2, true, "010010", "000011100"},   // the gun was fired already
                      AimCase{1, false, "010000", "000011000"},  // prompt 4 goes
                      AimCase{0, false, "010010", "000000000"}),  // an emplacement alone changes nothing
    [](const auto& info) {
        return std::to_string(info.param.shipsLeft) + "Ships" + (info.param.gunFiredBefore ? "GunFired" : "");
    });

// onlyOnce blocks a second reaction until a frame passes with an empty name, which is what makes
// the next aim count the ships again.
TEST_F(Tutorial, LookingAwayAndAimingAgainReactsAnewWithTheCountOfThatMoment) {
    auto fleet = ships(3);
    aimAt("Ship0");
    EXPECT_EQ(shown(), "001000");
    tutorial->hideMissileText();
    aimAt("Ship0");
    EXPECT_EQ(shown(), "000000") << "the same aim is handled once";
    // The ship is gone by the end of the tick inside the empty aim, so the aim after it counts two
    // ships, not three.
    w.destroy(*fleet[0]);
    aimAt("");
    EXPECT_FALSE(tutorial->onlyOnce);
    aimAt("Ship1");
    EXPECT_EQ(shown(), "000100") << "two ships left now: the machine-gun prompt";
    EXPECT_EQ(revealed(), "000011100");
}

// hideBulletText() takes prompt 3 down and sets bulletFirePress, and the flag then waits until no
// object tagged as an enemy ship is left. At that point prompt 0 goes up, prompt 3 comes down
// again, controls 0 and 1 reach full size and the flag is cleared.
TEST_F(Tutorial, ClearingTheFieldAfterTheFirstGunShotShowsTheWayOnEvenWithAnEmplacementStanding) {
    auto fleet = ships(1);
    ship("Tower", SceneNames::Tag::StandingEnemy);
    prompts[3]->setActive(true);
    tutorial->hideBulletText();
    EXPECT_EQ(shown(), "000000");
    EXPECT_TRUE(tutorial->bulletFirePress);
    engine.tick();
    EXPECT_EQ(shown(), "000000") << "a ship is still afloat";
    prompts[3]->setActive(true);  // shown again by a later aim
    w.destroy(*fleet[0]);
    engine.tick();  // the ship goes at the end of this frame
    engine.tick();
    EXPECT_EQ(shown(), "100000");
    EXPECT_EQ(revealed().substr(0, 2), "11");
    EXPECT_FALSE(tutorial->bulletFirePress);
}

// The field is empty from the start here, but bulletFirePress was not set, so an empty field alone
// must not bring up prompt 0.
TEST_F(Tutorial, ClearingTheFieldWithoutTheGunShowsNothing) {
    engine.runFrames(3);
    EXPECT_EQ(shown(), "000000");
}

// The clock shows LevelTime less the time since start_time. Steering at 10 s and reading at 30 s
// gives 150 - 20 = 130, shown as 02 : 10. The second joyStickBtn() counts from 30 s, so the full
// 150 comes back as 02 : 30.
TEST_F(Tutorial, SteeringArmsTheStopTriggerAndStartsTheCountdownAnewEachTime) {
    level->timmerText = &w.createObject("Timer").addComponent<engine::Text>();
    prompts[0]->setActive(true);
    // Ten seconds also let the opening run out, which is why prompt 1 is up in the "010001" below.
    engine.runFor(10.0);
    level->timmerFunctionality();
    EXPECT_EQ(level->timmerText->text, "00 : 00") << "held";
    tutorial->joyStickBtn();
    EXPECT_TRUE(stopTrigger->activeSelf());
    EXPECT_EQ(revealed().substr(8), "1");
    EXPECT_EQ(shown(), "010001") << "the field-clear prompt gone, the countdown's shown";
    EXPECT_TRUE(level->isTutorialFinish);
    EXPECT_EQ(level->start_time, 10);
    engine.runFor(20.0);
    level->timmerFunctionality();
    EXPECT_EQ(level->timmerText->text, "02 : 10");
    tutorial->joyStickBtn();
    level->timmerFunctionality();
    EXPECT_EQ(level->timmerText->text, "02 : 30") << "a second use starts the full time again";
}

// The throttle text starts hidden and is raised by the panel's own start-up, with no call from the
// test.
TEST(HelpManager, ShowsTheThrottlePromptItHasAndWarnsOfMissiles) {
    testing_support::LogCapture log;
    engine::Engine engine;
    engine::World& w = engine.world();
    std::optional<engine::World::ConstructionScope> scope(w.construct());
    auto& text = w.createObject("SliderText");
    text.setActive(false);
    auto& panel = w.createObject("HelpPanel");
    auto& help = panel.addComponent<HelpManager>();
    help.slidertextDummy = &text;  // no dummy slider: skipped
    auto& label = w.createObject("HelpText").addComponent<engine::Text>();
    help._helpTxt = &label;
    scope.reset();
    engine.tick();
    EXPECT_TRUE(text.activeSelf());
    help.EnemyLaunchedMissile();
    // The expected text ends in a space, which the comparison counts.
    EXPECT_EQ(label.text, "ENEMY HAVE LAUNCHED THE MISSILE. DODGE FROM MISSILE ");
    help.ScrollBarValueChange();
    EXPECT_TRUE(log->contains("ScrollBar Value change..."));
}

// The field of view is the slider value times 100, so 0.6 gives 60 degrees and 1 gives 100. A
// value under 0.05 is raised and written back to the slider: after a tick 0 reads 0.05 and the
// camera stops at 5 degrees.
TEST(SliderView, TheZoomStartsAtSixtyDegreesAndNeverClosesBelowFive) {
    engine::Engine engine;
    engine::World& w = engine.world();
    std::optional<engine::World::ConstructionScope> scope(w.construct());
    auto& camera = w.createObject("BinocularCamera").addComponent<engine::Camera>();
    auto& slider = w.createObject("Zoom").addComponent<engine::Slider>();
    auto& view = w.createObject("Bino").addComponent<SliderView>();
    view.slider = &slider;
    view.BinoCam = &camera;
    scope.reset();
    engine.tick();
    EXPECT_FLOAT_EQ(slider.value(), 0.6f);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60.0f);
    // The limit itself is tried beside 0 to show that it is left as it is.
    for (float dragged : {0.0f, 0.05f}) {
        slider.setValue(dragged);
        engine.tick();
        EXPECT_FLOAT_EQ(slider.value(), 0.05f) << dragged;
        EXPECT_NEAR(camera.fieldOfView, 5.0f, 1e-4f) << dragged;
    }
    slider.setValue(1.0f);
    engine.tick();
    EXPECT_FLOAT_EQ(camera.fieldOfView, 100.0f);
}

// The throttle's reset: the bar to its middle, the prompts on from the throttle to the weapons.
struct ResetCase {
    int steps;           // the bar's stops; 0 for none
    bool throttleAgain;  // the middle snapped down, so the player is asked again
};

class ThrottleReset : public ::testing::TestWithParam<ResetCase> {};

// A bar with no stops, or with three (0, 0.5 and 1), can rest at 0.5. With two stops, 0 and 1, the
// middle snaps to 0, so SliderText2 is raised and the handle's value is logged. In each case the
// attack prompts go up and the first throttle prompt comes down.
TEST_P(ThrottleReset, CentresTheBarAndMovesThePromptsOn) {
    testing_support::LogCapture log;
    engine::Engine engine;
    engine::World& w = engine.world();
    auto& bar = w.createObject("Throttle").addComponent<engine::Scrollbar>();
    bar.setNumberOfSteps(GetParam().steps);
    // Starting at the top makes the move to the middle visible.
    bar.setValue(1.0f);
    auto& axis = bar.gameObject().addComponent<InputAxisScrollbar>();
    axis.handle = &bar;
    auto object = [&](const char* name, bool active) {
        auto& o = w.createObject(name);
        o.setActive(active);
        return &o;
    };
    axis.SliderText2 = object("SliderText2", false);
    axis.AttacktxtDummy = object("AttackText", false);
    axis.AttackbtnDummy = object("AttackButton", false);
    axis.slidertxtDummy = object("SliderText", true);
    // SliderbtnDummy left absent: skipped.
    engine.tick();
    axis.SetSlider();
    EXPECT_EQ(bar.value() < 0.5f, GetParam().throttleAgain);
    if (!GetParam().throttleAgain) {
        EXPECT_FLOAT_EQ(bar.value(), 0.5f);
    }
    EXPECT_EQ(axis.SliderText2->activeSelf(), GetParam().throttleAgain);
    EXPECT_EQ(log->contains("Handle value :"), GetParam().throttleAgain);
    EXPECT_TRUE(axis.AttacktxtDummy->activeSelf());
    EXPECT_TRUE(axis.AttackbtnDummy->activeSelf());
    EXPECT_FALSE(axis.slidertxtDummy->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Steps, ThrottleReset,
                         ::testing::Values(ResetCase{0, false}, ResetCase{3, false}, ResetCase{2, true}),
                         [](const auto& info) { return std::to_string(info.param.steps) + "Steps"; });

}  // namespace
