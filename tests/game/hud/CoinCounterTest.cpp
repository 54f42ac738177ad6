/*
 * Checks the text CoinCounter writes to its label: the stored balance plus the coins of the level
 * in play, or the balance alone when the world has no GameManger. Settings are written before the
 * first tick, because the counter works from the balance it starts with.
 */
#include "game/hud/CoinCounter.h"

#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "game/core/GameManger.h"
#include "game/core/StoredKeys.h"

namespace {

struct CoinCounterFixture : ::testing::Test {
    engine::Engine engine;
    engine::Text* label = nullptr;

    CoinCounter& counter() {
        auto& o = engine.world().createObject("CoinPlate");
        label = &o.addComponent<engine::Text>();
        auto& c = o.addComponent<CoinCounter>();
        c.label = label;
        return c;
    }
};

TEST_F(CoinCounterFixture, ShowsTheBalanceBroughtInPlusTheLevelsKillCoins) {
    engine.settings().setInt(StoredKeys::AvailableCoins, 2500);
    auto& level = engine.world().createObject("GameManger").addComponent<GameManger>();
    counter();
    engine.tick();
    EXPECT_EQ(label->text, "2500");
    level.coinsInCurrentLevel = 3000;  // a ship sunk
    engine.tick();
    EXPECT_EQ(label->text, "5500");
    // The balance credited as the level ends is not counted twice.
    engine.settings().setInt(StoredKeys::AvailableCoins, 5500);
    // Adding the level's coins to the newly stored balance would give 5500 + 3000 = 8500 here.
    engine.tick();
    EXPECT_EQ(label->text, "5500");
}

TEST_F(CoinCounterFixture, WithoutALevelControllerShowsTheBalance) {
    engine.settings().setInt(StoredKeys::AvailableCoins, 700);
    counter();
    engine.tick();
    EXPECT_EQ(label->text, "700");
}

}  // namespace
