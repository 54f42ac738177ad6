// The menu, the garage and the level selection, each as a new player first
// sees it and with each of its pop-ups open, on the reference screen and on
// a wide phone: no two words on the screen cross, and no word of a pop-up
// crosses a word of what is drawn under it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameContent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Display.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameEnums.h"
#include "game/core/SceneNames.h"
#include "game/core/StoredKeys.h"
#include "game/menus/MenuTankScript.h"
#include "tests/game/content/DrawnWords.h"

namespace {

using testing_support::drawnWords;
using testing_support::Ink;
using testing_support::overlap;
using testing_support::under;

struct ScreenCase {
    const char* name;
    const char* scene;
    const char* popUp;  // a pop-up opened over the screen, by its path from the root; null: none
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class MenuScreensWords : public ::testing::TestWithParam<std::tuple<glm::ivec2, ScreenCase>> {
protected:
    engine::AudioSystem audio{std::make_unique<engine::HeadlessAudioBackend>()};
    engine::Engine engine;
    engine::Display display{engine, std::make_unique<engine::HeadlessRenderBackend>()};
};

TEST_P(MenuScreensWords, NoWordCrossesAnother) {
    const auto& [screen, c] = GetParam();
    GameEnums::resetRunValues();
    MenuTankScript::stopTank = false;
    engine.addModule(audio);
    engine.input().setScreenSize(screen.x, screen.y);
    // A player with some coins, level 1 open.
    engine.settings().setInt(StoredKeys::AvailableCoins, 4321);
    content::registerAll(engine);
    engine.loadSceneNow(c.scene);
    engine.runFor(4.0);  // past the menu's intro and the level selection's brief
    std::string popUp;
    if (c.popUp) {
        const std::string path = c.popUp;
        const size_t slash = path.find('/');
        engine::GameObject* root = engine.world().find(path.substr(0, slash));
        ASSERT_NE(root, nullptr) << path;
        engine::Transform* t = root->transform().find(path.substr(slash + 1));
        ASSERT_NE(t, nullptr) << path;
        t->gameObject().setActive(true);
        engine.runFor(1.0);  // it pops in
        popUp = path;
    }
    display.ui().layout();

    const std::vector<Ink> words = drawnWords();
    ASSERT_GE(words.size(), 3u);
    if (popUp.empty()) {
        for (size_t i = 0; i < words.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(overlap(words[i].rect, words[j].rect)) << words[i].path << " crosses " << words[j].path;
        return;
    }
    std::vector<Ink> mine, beneath;
    bool reached = false;
    for (const Ink& w : words) {
        const bool onPopUp = under(w.path, popUp);
        reached = reached || onPopUp;
        if (onPopUp) mine.push_back(w);
        else if (!reached) beneath.push_back(w);
    }
    ASSERT_FALSE(mine.empty()) << "the pop-up shows its words";
    for (const Ink& w : mine)
        for (const Ink& b : beneath) EXPECT_FALSE(overlap(w.rect, b.rect)) << w.path << " crosses " << b.path;
    for (size_t i = 0; i < mine.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(overlap(mine[i].rect, mine[j].rect)) << mine[i].path << " crosses " << mine[j].path;
}

const ScreenCase kScreens[] = {
    {"Menu", SceneNames::Scene::Menu, nullptr},
    {"MenuExitPrompt", SceneNames::Scene::Menu, "MenuCanvas/ExitPanel"},
    {"MenuRating", SceneNames::Scene::Menu, "MenuCanvas/RateUsPanel"},
    {"Garage", SceneNames::Scene::TrainSelection, nullptr},
    {"GarageTooFewCoins", SceneNames::Scene::TrainSelection, "GarageCanvas/NEC"},
    {"GarageRating", SceneNames::Scene::TrainSelection, "GarageCanvas/RateUsPopUp"},
    {"LevelSelection", SceneNames::Scene::LevelSelection, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Screens, MenuScreensWords,
                         ::testing::Combine(::testing::ValuesIn(testing_support::kScreenShapes),
                                            ::testing::ValuesIn(kScreens)),
                         [](const auto& info) { return testing_support::shapeAndName(info); });

}  // namespace
