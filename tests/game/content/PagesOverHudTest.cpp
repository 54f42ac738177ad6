// The level's pages opened over a live Level 1, with every tutorial card of
// the HUD switched on, on the reference screen and on a wide phone: no word
// of a page crosses a word of anything still drawn under it, no two words of
// the page cross each other, and the page's card keeps clear of the HUD's
// plates at the top of the screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManger.h"
#include "tests/game/content/DrawnWords.h"
#include "tests/game/content/OpenedLevel.h"

namespace {

using testing_support::drawnWords;
using testing_support::Ink;
using testing_support::overlap;
using testing_support::under;

engine::Rect rectOf(engine::GameObject& o) {
    glm::vec3 c[4];
    o.getComponent<engine::RectTransform>()->worldCorners(c);
    glm::vec2 lo(c[0]), hi(c[0]);
    for (const glm::vec3& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return engine::Rect::fromMinMax(lo, hi);
}

// How a page is opened: the level controller's own calls, in order.
struct PageCase {
    const char* name;
    std::vector<const char*> pages;  // the page checked is the last
    void (*open)(GameManger&);
    void (*thenOpen)(GameManger&) = nullptr;  // once the first page has counted up
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

// The opening tutorial cards and the fight's, all at once: the most a page can lie over.
const char* const kTutorialCards[] = {
    "Tutorial/ThrottlePrompt", "Tutorial/SteerPrompt", "Tutorial/TimerPrompt", "Tutorial/MachineGunPrompt",
    "Tutorial/NextShip",       "Tutorial/StopSign",    "Tutorial/HelpBackdrop"};

class PagesOverHud : public ::testing::TestWithParam<std::tuple<glm::ivec2, PageCase>> {};

TEST_P(PagesOverHud, NoWordOfThePageCrossesAWordUnderItAndTheCardClearsThePlates) {
    const auto& [screen, c] = GetParam();
    OpenedLevel level(1);
    level.engine.input().setScreenSize(screen.x, screen.y);
    level.engine.tick();
    engine::GameObject* hud = level.world().find("HUD");
    ASSERT_NE(hud, nullptr);
    for (const char* path : kTutorialCards) {
        engine::Transform* t = hud->transform().find(path);
        ASSERT_NE(t, nullptr) << path;
        for (engine::Transform* at = t; at != &hud->transform(); at = at->parent()) {
            at->gameObject().setActive(true);
            at->setLocalScale(glm::vec3(1.0f));
        }
    }
    GameManger& controller = *GameManger::instance.get();
    // A full page: kills, coins and two minutes ten left.
    controller.enemiesKilledInCurrentLevel = 3;
    controller.coinsInCurrentLevel = 3000;
    controller.min = 2;
    controller.sec = 10;
    c.open(controller);
    level.engine.runFor(7.0);  // the card has popped in and the count-ups are over
    if (c.thenOpen) {
        c.thenOpen(controller);
        level.engine.runFor(1.0);  // the pause page pops in on real time
    }
    level.display.ui().layout();

    const std::string page = std::string("Pages/") + c.pages.back();
    const std::vector<Ink> words = drawnWords();
    std::vector<Ink> mine, beneath;
    bool reached = false;
    for (const Ink& w : words) {
        const bool onPage = under(w.path, page);
        reached = reached || onPage;
        if (onPage) mine.push_back(w);
        else if (!reached) beneath.push_back(w);
    }
    ASSERT_GE(mine.size(), 3u) << "the page shows its words";
    for (const Ink& w : mine)
        for (const Ink& b : beneath) EXPECT_FALSE(overlap(w.rect, b.rect)) << w.path << " crosses " << b.path;
    for (size_t i = 0; i < mine.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(overlap(mine[i].rect, mine[j].rect)) << mine[i].path << " crosses " << mine[j].path;

    engine::Transform* card = level.world().find("Pages")->transform().find(std::string(c.pages.back()) + "/Card");
    ASSERT_NE(card, nullptr);
    const engine::Rect cardRect = rectOf(card->gameObject());
    EXPECT_GE(cardRect.y, -0.5f);
    EXPECT_LE(cardRect.yMax(), static_cast<float>(screen.y) + 0.5f) << "the card fits the screen";
    for (const char* plate : {"TimerPlate", "TimerText", "CoinPlate", "HealthBarBack", "HealthCaption"}) {
        engine::Transform* t = hud->transform().find(plate);
        ASSERT_NE(t, nullptr) << plate;
        EXPECT_FALSE(overlap(cardRect, rectOf(t->gameObject()))) << "the card cuts across " << plate;
    }
}

const PageCase kPages[] = {
    {"Complete", {"LevelCompletePage"}, [](GameManger& g) { g.showLevelWinPopUp(); }},
    {"Failed", {"LevelFailedPage"}, [](GameManger& g) { g.showLevelFailPopUp(); }},
    {"Paused", {"PausePage"}, [](GameManger& g) { g.showPausePage(); }},
    {"PausedOverComplete", {"LevelCompletePage", "PausePage"}, [](GameManger& g) { g.showLevelWinPopUp(); },
     [](GameManger& g) { g.showPausePage(); }},
    {"PausedOverFailed", {"LevelFailedPage", "PausePage"}, [](GameManger& g) { g.showLevelFailPopUp(); },
     [](GameManger& g) { g.showPausePage(); }},
};

INSTANTIATE_TEST_SUITE_P(Screens, PagesOverHud,
                         ::testing::Combine(::testing::ValuesIn(testing_support::kScreenShapes),
                                            ::testing::ValuesIn(kPages)),
                         [](const auto& info) { return testing_support::shapeAndName(info); });

}  // namespace
