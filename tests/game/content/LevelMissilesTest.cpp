// A level's "missiles" figure reaches the launcher of whichever boat sails it
// and shows on the missile button; a level without one keeps the launcher
// unlimited and the button without a figure.

#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "content/common/ContentFolders.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelScenes.h"
#include "engine/ui/Text.h"
#include "game/core/GameEnums.h"
#include "game/core/GameManger.h"
#include "game/player/Launcher.h"
#include "tests/game/content/OpenedLevel.h"

namespace {

struct MissileCase {
    int level;
    int boat;
};

class LevelMissiles : public ::testing::TestWithParam<MissileCase> {};

TEST_P(LevelMissiles, TheLevelsFigureArmsTheBoatAndShowsOnItsButton) {
    const MissileCase c = GetParam();
    OpenedLevel level(c.level);
    const int expected = content::LevelFile::load(content::ContentFolders::search(), c.level,
                                                  {&level.engine.templates(), &content::levelFields()})
                             .missiles;
    GameEnums::i_CurrentTrainSelected = c.boat;
    level.engine.loadSceneNow(SceneNames::Scene::level(c.level));
    level.engine.tick();
    const Launcher* launcher = Launcher::instance.get();
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(&launcher->gameObject(), GameManger::instance->tankList[static_cast<size_t>(c.boat)].get());
    EXPECT_EQ(launcher->missiles, expected);
    engine::GameObject* label = level.world().find("HUD/MissileButton/MissilesText");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getComponent<engine::Text>()->text, expected < 0 ? "" : std::to_string(expected));
}

// Level 1 teaches the button with no limit; level 4 limits it, in the first boat and a bought one.
INSTANTIATE_TEST_SUITE_P(Levels, LevelMissiles,
                         ::testing::Values(MissileCase{1, 0}, MissileCase{4, 0}, MissileCase{4, 3}, MissileCase{10, 5}));

}  // namespace
