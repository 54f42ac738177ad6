#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "content/levels/LevelScenes.h"
#include "content/levels/LevelTable.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Display.h"
#include "game/core/GameEnums.h"
#include "game/core/GameManager.h"
#include "game/core/GameManger.h"
#include "game/core/SceneNames.h"

namespace {

TEST(LevelScenes, TheLoadingPageOpensTheChosenLevelWithTheChosenSubmarine) {
    GameEnums::resetRunValues();
    engine::Engine engine;
    engine::Display display(engine, std::make_unique<engine::HeadlessRenderBackend>());  // a level sets its fog
    content::registerAll(engine);
    for (int n = 1; n <= 20; ++n) EXPECT_TRUE(engine.hasScene(SceneNames::Scene::level(n)));

    GameEnums::sSceneToBeLoaded = SceneNames::Scene::level(3);
    GameEnums::iCurrentLevel = 3;
    GameEnums::i_CurrentTrainSelected = 4;
    engine.loadSceneNow(content::kLoadingSceneName);
    engine.tick();
    GameManager* store = GameManager::instance.get();
    ASSERT_NE(store, nullptr);
    engine.runFor(1.0);
    ASSERT_EQ(engine.activeSceneName(), SceneNames::Scene::level(3));
    EXPECT_EQ(GameManager::instance.get(), store) << "the loading page's store goes on; the level's copy went";
    EXPECT_EQ(engine.world().findObjectsOfType<GameManager>().size(), 1u);

    GameManger* level = GameManger::instance.get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->LevelTime, content::LevelTable::shipped().level(3).timeLimit);
    auto players = engine.world().findAllWithTag(SceneNames::Tag::Player);
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0], level->tankList[4].get());
    EXPECT_EQ(level->tankNo, 4);
    EXPECT_NE(engine.world().find(SceneNames::Object::EnemyGroup), nullptr);
    EXPECT_FALSE(level->BinoCamActive->activeSelf()) << "found by its tag, off until the binoculars are used";
    EXPECT_TRUE(display.render().settings().fog) << "the level starts under the surface, in its fog";
    ASSERT_NE(engine.world().find("Terrain/WaterSurface"), nullptr);
    EXPECT_FLOAT_EQ(engine.world().find("Terrain/WaterSurface")->transform().position().y, content::kSurfaceHeight);
    // The countdown drives the level's own label.
    int remaining = level->min * 60 + level->sec;
    EXPECT_GE(remaining, level->LevelTime - 2);
    EXPECT_LT(remaining, level->LevelTime);
    EXPECT_EQ(level->timmerText->text, GameManger::formatTimer(level->min, level->sec));
}

}  // namespace
