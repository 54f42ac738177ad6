// The tutorial's cards, hints and marks in Level 1 keep clear of the HUD's
// controls and of each other, and the result pages' lines clear of their
// buttons, on the reference screen and on a wide phone, where the canvas is
// wider and not as tall.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/AboveGui.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/content/OpenedLevel.h"

namespace {

// Screen rectangles (pixels from the bottom-left) of the named objects under HUD/.
struct LaidOutHud {
    OpenedLevel level{1};

    explicit LaidOutHud(glm::ivec2 screen) {
        level.engine.input().setScreenSize(screen.x, screen.y);
        show("Tutorial");
    }
    // Under HUD/, or under Pages/ for a path that starts with "/Pages/"; found switched off too.
    engine::GameObject& object(const std::string& path) {
        const bool page = path.rfind("/Pages/", 0) == 0;
        engine::GameObject* root = level.world().find(page ? "Pages" : "HUD");
        engine::Transform* t = root ? root->transform().find(page ? path.substr(7) : path) : nullptr;
        if (!t) throw std::runtime_error("no " + path);
        return t->gameObject();
    }
    // Switched on at full size with the groups it is in, as when its moment comes.
    void show(const std::string& path) {
        const size_t first = path.rfind("/Pages/", 0) == 0 ? 7 : 0;
        auto open = [](engine::GameObject& o) {
            o.setActive(true);
            o.transform().setLocalScale(glm::vec3(1.0f));  // a card that pops in starts at nothing
        };
        for (size_t slash = path.find('/', first); slash != std::string::npos; slash = path.find('/', slash + 1))
            open(object(path.substr(0, slash)));
        open(object(path));
    }
    engine::Rect rect(const std::string& path) {
        level.display.ui().layout();
        glm::vec3 c[4];
        object(path).getComponent<engine::RectTransform>()->worldCorners(c);
        glm::vec2 lo(c[0]), hi(c[0]);
        for (const glm::vec3& p : c) {
            lo = glm::min(lo, glm::vec2(p));
            hi = glm::max(hi, glm::vec2(p));
        }
        return engine::Rect::fromMinMax(lo, hi);
    }
};

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() - 0.01f && b.x < a.xMax() - 0.01f && a.y < b.yMax() - 0.01f && b.y < a.yMax() - 0.01f;
}

// What the player must be able to read and press at every moment.
const std::vector<std::string> kControls = {
    "Joystick", "ThrottleSlider", "ThrottleSlider/ThrottleLabel", "FireButton", "FireButton/FireRing",
    "FireButton/RoundsText", "AirForceButton", "AirForceButton/AirForceRing", "MachineGunButton", "MissileButton",
    "TurnLeftButton", "TurnRightButton", "Radar", "Chart", "DepthSpeedPlate", "TimerPlate", "CoinPlate",
    "HealthBarBack", "HealthCaption", "HealthText", "PauseButton", "BinocularButton"};
// The tutorial's words; its marks ring the controls they point at, so they may lie on them.
const std::vector<std::string> kWords = {
    "Tutorial/ThrottlePrompt", "Tutorial/ThrottleAgainPrompt", "Tutorial/AttackPrompt", "Tutorial/MissilePrompt",
    "Tutorial/MachineGunPrompt", "Tutorial/SteerPrompt", "Tutorial/NextShip/NextShipPrompt",
    "Tutorial/FieldClearPrompt", "Tutorial/TimerPrompt", "Tutorial/StopSign", "Tutorial/HelpBackdrop",
    "Tutorial/ThrottleHint", "Tutorial/AheadLabel"};
// What shows together: the opening, the fight and the way on to the ring.
const std::vector<std::vector<std::string>> kMoments = {
    {"Tutorial/ThrottlePrompt", "Tutorial/SteerPrompt", "Tutorial/HelpBackdrop", "Tutorial/ThrottleHint",
     "Tutorial/JoystickRing", "Tutorial/JoystickArrow", "Tutorial/ThrottleHighlight"},
    {"Tutorial/MachineGunPrompt", "Tutorial/NextShip/NextShipPrompt", "Tutorial/NextShip/NextShipRing",
     "Tutorial/NextShip/NextShipArrow", "Tutorial/TimerPrompt", "Tutorial/TimerArrow", "Tutorial/StopSign",
     "Tutorial/MissileRing", "Tutorial/MachineGunRing", "Tutorial/FireRing"},
    {"Tutorial/FieldClearPrompt", "Tutorial/AheadArrow", "Tutorial/AheadLabel", "Tutorial/AttackPrompt",
     "Tutorial/TimerPrompt", "Tutorial/TimerArrow", "Tutorial/FireHighlight"},
};

// An arrow may point into the ring it goes with.
bool pointsInto(const std::string& a, const std::string& b) {
    auto base = [](const std::string& s, const char* suffix) {
        const std::string t(suffix);
        return s.size() > t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0 ? s.substr(0, s.size() - t.size()) : "";
    };
    const std::string arrowOf = base(a, "Arrow"), ringOf = base(b, "Ring");
    return !arrowOf.empty() && arrowOf == ringOf;
}

class HudLayout : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(HudLayout, NoWordCoversAControl) {
    LaidOutHud hud(GetParam());
    for (const std::string& word : kWords) {
        hud.show(word);
        const engine::Rect w = hud.rect(word);
        for (const std::string& control : kControls)
            EXPECT_FALSE(overlap(w, hud.rect(control))) << word << " covers " << control;
    }
}

TEST_P(HudLayout, WhatShowsTogetherDoesNotOverlap) {
    LaidOutHud hud(GetParam());
    for (const auto& moment : kMoments) {
        for (const std::string& path : moment) hud.show(path);
        for (size_t i = 0; i < moment.size(); ++i)
            for (size_t j = 0; j < i; ++j) {
                if (pointsInto(moment[i], moment[j]) || pointsInto(moment[j], moment[i])) continue;
                EXPECT_FALSE(overlap(hud.rect(moment[i]), hud.rect(moment[j]))) << moment[i] << " and " << moment[j];
            }
    }
}

TEST_P(HudLayout, TheThrottleHintAndTheThrottlesNameLieApartOverTheThrottle) {
    LaidOutHud hud(GetParam());
    hud.show("Tutorial/ThrottleHint");
    const engine::Rect hint = hud.rect("Tutorial/ThrottleHint"), name = hud.rect("ThrottleSlider/ThrottleLabel"),
                       throttle = hud.rect("ThrottleSlider");
    EXPECT_FALSE(overlap(hint, name));
    EXPECT_GE(name.y, throttle.yMax() - 0.01f) << "the name is over the throttle";
    EXPECT_GE(hint.y, name.yMax() - 0.01f) << "the hint is over the name";
    EXPECT_LT(hint.x, throttle.center().x);
    EXPECT_GT(hint.xMax(), throttle.center().x) << "the hint is over the throttle";
}

TEST_P(HudLayout, TheHullFigureSitsUnderItsOwnNameAwayFromTheHealthBar) {
    // The hull counter and the level's health bar are two measures: an empty
    // bar beside "100%" reads as a lie, so the figure rides on the plate
    // under the sonar, on the row captioned HULL, and the bar is named.
    LaidOutHud hud(GetParam());
    const engine::Rect figure = hud.rect("HealthText"), caption = hud.rect("DepthSpeedPlate/HullCaption"),
                       plate = hud.rect("DepthSpeedPlate"), bar = hud.rect("HealthBarBack");
    EXPECT_EQ(hud.object("DepthSpeedPlate/HullCaption").getComponent<engine::Text>()->text, "HULL");
    EXPECT_EQ(hud.object("HealthCaption").getComponent<engine::Text>()->text, "HEALTH");
    EXPECT_NEAR(figure.center().y, caption.center().y, 1.0f) << "the figure is on the HULL row";
    EXPECT_GE(figure.x, plate.x);
    EXPECT_LE(figure.xMax(), plate.xMax() + 0.01f);
    EXPECT_GE(figure.y, plate.y - 0.01f);
    EXPECT_LE(figure.yMax(), plate.yMax() + 0.01f) << "the figure lies on the plate";
    EXPECT_GT(bar.y - figure.yMax(), 200.0f * GetParam().y / 800.0f) << "well apart from the bar";
}

TEST_P(HudLayout, TheGuiPassDrawsUnderEveryControlAndReadout) {
    // The enemies' bars and the sights are drawn in the GUI pass; the HUD's
    // first element marks where the canvases go over it, so no bar riding
    // over a ship covers the countdown, the sonar or the health bar.
    LaidOutHud hud(GetParam());
    engine::GameObject* canvas = hud.level.world().find("HUD");
    ASSERT_NE(canvas, nullptr);
    ASSERT_GT(canvas->transform().childCount(), 0u);
    const engine::GameObject& first = canvas->transform().child(0)->gameObject();
    const auto* mark = first.getComponent<engine::AboveGui>();
    ASSERT_NE(mark, nullptr) << first.name();
    EXPECT_TRUE(mark->enabled());
    EXPECT_TRUE(first.activeSelf());
}

TEST_P(HudLayout, TheCoinBalanceOnTheCompletePageKeepsOffItsButtons) {
    LaidOutHud hud(GetParam());
    const std::string card = "/Pages/LevelCompletePage/Card/";
    hud.show(card + "CoinBalance");
    for (const char* button : {"TripleCoinsButton", "NextButton", "RestartButton", "HomeButton"})
        EXPECT_FALSE(overlap(hud.rect(card + "CoinBalance"), hud.rect(card + button))) << button;
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayout, ::testing::Values(glm::ivec2(1280, 800), glm::ivec2(2340, 1080)),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

}  // namespace
