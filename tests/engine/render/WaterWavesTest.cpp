#include "engine/render/WaterWaves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace {

// Still water stays still; a swell rises and falls about the still level,
// never further than the waves' amplitudes together allow.
TEST(WaterWaves, ASwellRisesAndFallsWithinItsHeight) {
    const glm::vec3 still(12.0f, 3.0f, -7.0f);
    EXPECT_EQ(engine::WaterWaves::displaced({0.0f, 20.0f, 30.0f}, 5.0, still), still);

    const engine::WaveShape swell{1.0f, 20.0f, 30.0f};
    float reach = 0.0f;
    for (const auto& w : engine::WaterWaves::at(swell, 0.0)) reach += w.amplitude;
    ASSERT_GT(reach, 0.3f);
    ASSERT_LE(reach, 0.5f) << "the waves together stay within half the swell's height of the still level";
    float lowest = still.y, highest = still.y;
    for (int i = 0; i < 600; ++i) {
        const float y = engine::WaterWaves::displaced(swell, i * 0.05, still).y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_LE(highest, still.y + reach + 1e-4f);
    EXPECT_GE(lowest, still.y - reach - 1e-4f);
    EXPECT_GT(highest - lowest, reach) << "it rises and falls over half a minute";
}

// Hours into a run the waves move as smoothly from one frame to the next as
// they do at the start: the phases do not lose their precision with time.
TEST(WaterWaves, HoursLaterAFrameStillMovesTheSurfaceALittle) {
    const engine::WaveShape swell{1.0f, 20.0f, 30.0f, {0.05f, -0.02f}};
    const glm::vec3 still(40.0f, 0.0f, 25.0f);
    for (double start : {1.0, 36000.0, 360000.0}) {
        SCOPED_TRACE(start);
        const double frame = 1.0 / 60.0;
        const glm::vec3 a = engine::WaterWaves::displaced(swell, start, still);
        const glm::vec3 b = engine::WaterWaves::displaced(swell, start + frame, still);
        EXPECT_LT(glm::length(b - a), 0.1f);
        for (const auto& w : engine::WaterWaves::at(swell, start)) {
            EXPECT_GE(w.phase, 0.0f);
            EXPECT_LT(w.phase, 6.2832f);
        }
        const glm::vec2 drift = engine::WaterWaves::drifted(swell, start);
        EXPECT_TRUE(drift.x >= 0.0f && drift.x < 1.0f && drift.y >= 0.0f && drift.y < 1.0f);
    }
}

}  // namespace
