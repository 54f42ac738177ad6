/*
 * Checks how MiniMapHandler turns the places of listed enemies, relative to the submarine, into
 * local positions of indicators under the map's base. The handler keeps a pool of indicators made
 * from a named template, hands them out in list order to enemies in range, and parks the rest.
 * SetUp() wires the scene without an enemy or a level controller; tests fill the list directly or
 * let the handler find enemies by tag, then tick the engine and read the pool.
 */
#include "game/hud/MiniMapHandler.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"
#include "game/core/GameManger.h"
#include "game/core/SceneNames.h"

namespace {

struct MiniMap : ::testing::Test {
    engine::Engine engine;
    MiniMapHandler* map = nullptr;
    engine::GameObject* sub = nullptr;
    engine::GameObject* base = nullptr;
    engine::GameObject* own = nullptr;

    void SetUp() override {
        // The indicator is looked up by this name, so the template is registered before any tick.
        // Its builder adds nothing, as only the transforms are examined.
        engine.templates().add("Dot", [](engine::GameObject&) {});
        sub = &engine.world().createObject("Submarine");
        sub->setTag(SceneNames::Tag::Player);
        // Away from the origin, so a position not taken relative to the submarine would show up as
        // a wrong dot.
        sub->transform().setPosition({50, 3, -20});
        base = &engine.world().createObject("MapBase");
        base->transform().setPosition({400, 300, 0});
        base->transform().setLocalScale(glm::vec3(80));  // the map's radius in pixels
        own = &engine.world().createObject("Own", &base->transform());
        map = &engine.world().createObject("MiniMap").addComponent<MiniMapHandler>();
        map->mg_MapBase = base;
        map->mg_PlayerIndicator = own;
        map->mg_EnemyIndicator = "Dot";
    }
    engine::GameObject& enemy(glm::vec3 offset) {
        auto& e = engine.world().createObject("Ship");
        e.transform().setPosition(sub->transform().position() + offset);
        map->_EnemyArray.emplace_back(&e);
        return e;
    }
    // Needs a tick with enemies listed first: until then the pool has no value to look into.
    engine::GameObject& dot(size_t i) { return *map->_arrEnemyIndicator->at(i).get(); }
    static void expectNear(glm::vec3 got, glm::vec3 want) {
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
        EXPECT_NEAR(got.z, want.z, 1e-4f);
    }
};

TEST_F(MiniMap, EnemiesInRangeTakeIndicatorsInListOrderAndTheRestAreParked) {
    // World offsets are divided by 20, and world z becomes map y, so (-6, 0, 8) lands at (-0.3,
    // 0.4). Height counts towards the range: (0, 15, 15) is about 21.2 away, though only 15 on the
    // flat.
    enemy({20, 0, 0});                          // east, on the unit circle
    enemy({20.5f, 0, 0});                       // just out of range
    engine::GameObject& gone = enemy({0, 0, 5});
    enemy({-6, 0, 8});                          // north-west, 10 away
    enemy({0, 15, 15});                         // 21 away counting height
    engine.tick();
    // The first tick makes the pool while all five are alive. The destroyed ship lasts through the
    // second, so the third is the first to meet a dead entry.
    engine.world().destroy(gone);  // gone at the end of this frame
    engine.tick();
    engine.tick();
    ASSERT_TRUE(map->_arrEnemyIndicator.has_value());
    ASSERT_EQ(map->_arrEnemyIndicator->size(), 5u) << "one per entry, the destroyed one too";
    expectNear(dot(0).transform().localPosition(), {1, 0, -0.5f});
    expectNear(dot(1).transform().localPosition(), {-0.3f, 0.4f, -0.5f});
    for (size_t i = 2; i < 5; ++i) expectNear(dot(i).transform().localPosition(), MiniMapHandler::kParked);
    EXPECT_EQ(dot(0).transform().parent(), &base->transform());
}

TEST_F(MiniMap, TheSubmarinesIndicatorTurnsAgainstItsHeading) {
    for (float yaw : {0.0f, 100.0f, 250.0f}) {
        SCOPED_TRACE(yaw);
        sub->transform().setEulerAngles({0, yaw, 0});
        engine.tick();
        const glm::quat want = engine::Transform::fromEuler({0, 0, 10 - yaw});
        // A quaternion and its negative are the same rotation, hence the absolute value. At yaw
        // 100 the wanted turn is 10 - 100 = -90 degrees.
        EXPECT_NEAR(std::abs(glm::dot(own->transform().localRotation(), want)), 1.0f, 1e-5f);
    }
}

TEST_F(MiniMap, ThePoolIsMadeWholeOnceThenGrowsByHalfTheShortfallAFrame) {
    for (int i = 0; i < 4; ++i) enemy({1, 0, 0});
    engine.tick();
    EXPECT_EQ(map->_arrEnemyIndicator->size(), 4u);
    for (int i = 0; i < 6; ++i) enemy({1, 0, 0});
    // Half the shortfall is rounded up: 4 of 10 lacks 6 and gains 3, 7 lacks 3 and gains 2, 9
    // lacks 1 and gains 1. Rounding down would leave it at 9 for good.
    for (size_t want : {7u, 9u, 10u, 10u}) {
        engine.tick();
        EXPECT_EQ(map->_arrEnemyIndicator->size(), want);
    }
    // Indicators beyond the two remaining entries must be parked, or they would keep showing
    // enemies no longer listed.
    map->_EnemyArray.resize(2);
    engine.tick();
    EXPECT_EQ(map->_arrEnemyIndicator->size(), 10u) << "never shrinks";
    expectNear(dot(9).transform().localPosition(), MiniMapHandler::kParked);
}

TEST_F(MiniMap, StandsStillWhileTheLevelIsOutOfPlay) {
    GameManger& level = engine.world().createObject("GameManger").addComponent<GameManger>();
    engine::GameObject& e = enemy({10, 0, 0});
    engine.tick();
    expectNear(dot(0).transform().localPosition(), {0.5f, 0, -0.5f});
    for (GameState state : {GameState::pauseState, GameState::levelFailedState, GameState::levelWinState}) {
        level.buttonClick = state;
        // The enemy really moves, from 10 east to 10 north, so a dot still at (0.5, 0) proves the
        // update was skipped. Back in play, one tick brings it to (0, 0.5).
        e.transform().setPosition(sub->transform().position() + glm::vec3(0, 0, 10));
        engine.tick();
        expectNear(dot(0).transform().localPosition(), {0.5f, 0, -0.5f});
    }
    level.buttonClick = GameState::ingameState;
    engine.tick();
    expectNear(dot(0).transform().localPosition(), {0, 0.5f, -0.5f});
}

TEST_F(MiniMap, WithNoEnemiesListedTheTaggedOnesOfTheFirstFrameInPlayAreShown) {
    // One string holds several tags, separated by a comma and a space. The search applies here
    // because the test adds nothing to _EnemyArray itself.
    map->enemyTags = std::string(SceneNames::Tag::Enemy) + ", " + SceneNames::Tag::StandingEnemy;
    auto& boat = engine.world().createObject("Boat");
    boat.setTag(SceneNames::Tag::Enemy);
    boat.transform().setPosition(sub->transform().position() + glm::vec3(0, 0, 10));
    auto& tower = engine.world().createObject("Tower");
    tower.setTag(SceneNames::Tag::StandingEnemy);
    tower.transform().setPosition(sub->transform().position() + glm::vec3(-10, 0, 0));
    engine.tick();
    ASSERT_EQ(map->_EnemyArray.size(), 2u);
    expectNear(dot(0).transform().localPosition(), {0, 0.5f, MiniMapHandler::kIndicatorDepth});
    expectNear(dot(1).transform().localPosition(), {-0.5f, 0, MiniMapHandler::kIndicatorDepth});

    // Looked for once: a later ship is not added.
    engine.world().createObject("Late").setTag(SceneNames::Tag::Enemy);
    engine.tick();
    EXPECT_EQ(map->_EnemyArray.size(), 2u);
}

}  // namespace
