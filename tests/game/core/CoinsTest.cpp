/*
 * Checks the coin arithmetic in two steps: first the pure sums and products, then the same limits
 * applied to a counter kept in a settings store. Results must stay between nought and the ceiling,
 * even where plain int arithmetic would overflow.
 */
#include "game/core/Coins.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/settings/MemorySettingsStore.h"

namespace {

constexpr int kTop = Coins::kCeiling;

TEST(Coins, SumsAndProductsStopAtTheCeilingAndNeverGoBelowNought) {
    struct Case {
        const char* what;
        int got;
        int expected;
    };
    // The damaged value shows the order of work: -1903458296 counts as nought before the credit,
    // giving 27000, not a clamped negative sum. For products, 1594323000 * 3 is 4782969000, more
    // than an int holds.
    const Case cases[] = {
        {"a plain sum", Coins::add(1500, 2500), 4000},
        {"a sum past the ceiling", Coins::add(kTop - 10, 11), kTop},
        {"a sum that would pass the int range", Coins::add(INT_MAX, INT_MAX), kTop},
        {"a spend below nought", Coins::add(100, -300000), 0},
        {"a spend within the balance", Coins::add(300001, -300000), 1},
        {"a damaged negative value, then a credit", Coins::add(-1903458296, 27000), 27000},
        {"a stored value above the ceiling", Coins::add(INT_MAX, 0), kTop},
        {"a product", Coins::times(9000, 3), 27000},
        {"a product past the ceiling", Coins::times(kTop / 3 + 1, 3), kTop},
        {"a product that would pass the int range", Coins::times(1'594'323'000, 3), kTop},
        {"a negative count times three", Coins::times(-5, 3), 0},
        {"nothing times anything", Coins::times(0, 3000), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(Coins, AStoredCounterIsAddedToWithinTheCeiling) {
    engine::MemorySettingsStore store;
    EXPECT_EQ(Coins::addStored(store, "TotalCoins", 500), 500) << "an absent counter reads nought";
    store.setInt("TotalCoins", kTop - 1);
    EXPECT_EQ(Coins::addStored(store, "TotalCoins", 9000), kTop);
    EXPECT_EQ(store.getInt("TotalCoins"), kTop);
    store.setInt("TotalCoins", -1903458296);
    // Adding nought still writes, so a damaged counter is mended in the store as well as in the
    // returned value.
    EXPECT_EQ(Coins::addStored(store, "TotalCoins", 0), 0);
    EXPECT_EQ(store.getInt("TotalCoins"), 0);
}

}  // namespace
