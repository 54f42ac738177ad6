/*
 * Draws many values to check the bounds, then seeds again and expects the same sequence.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

TEST(Random, StaysInItsRangesAndRepeatsWithASeed) {
    engine::Random::seed(7);
    std::vector<float> first;
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        float pitch = engine::Random::range(0.9f, 1.2f);
        ASSERT_GE(pitch, 0.9f);
        ASSERT_LE(pitch, 1.2f);
        // The upper end is left out for whole numbers: 0 to 5 can come up, 6 cannot.
        int index = engine::Random::range(0, 6);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 6);
        sawLow |= index == 0;
        sawHigh |= index == 5;
        if (i < 10) first.push_back(pitch);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(engine::Random::range(3, 3), 3);
    engine::Random::seed(7);
    for (float f : first) {
        EXPECT_EQ(engine::Random::range(0.9f, 1.2f), f);
        // This draw must stay although its result is unused: the first run took one between
        // pitches, and skipping it would shift the sequence.
        engine::Random::range(0, 6);
    }
}
