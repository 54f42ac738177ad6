#include "game/autopilot/RoutePlanner.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A 40 x 40 m square of 1 m cells with a wall across z = 20 from x = 0 to 30:
// the only way past is the gap at x 30..40.
RoutePlanner walled() {
    RoutePlanner grid({0, 0}, {40, 40}, 1.0f);
    grid.survey([](glm::vec2 p) { return !(p.y > 19.0f && p.y < 21.0f && p.x < 30.0f); });
    return grid;
}

// Every point along the legs lies in open water.
void expectOpenAlong(const RoutePlanner& grid, glm::vec2 from, const std::vector<glm::vec2>& corners) {
    glm::vec2 at = from;
    for (glm::vec2 c : corners) {
        for (int i = 0; i <= 100; ++i) {
            const glm::vec2 p = at + (c - at) * (static_cast<float>(i) / 100.0f);
            EXPECT_TRUE(grid.isOpen(p)) << "(" << p.x << ", " << p.y << ")";
        }
        at = c;
    }
}

TEST(RoutePlanner, GoesRoundAWallThroughItsGapAndEndsAtTheGoal) {
    const RoutePlanner grid = walled();
    const std::vector<glm::vec2> corners = grid.plan({5, 5}, {5, 35});
    ASSERT_GE(corners.size(), 2u);
    EXPECT_EQ(corners.back(), glm::vec2(5, 35));
    expectOpenAlong(grid, {5, 5}, corners);
    // The way crosses z = 20 in the gap.
    bool throughGap = false;
    for (glm::vec2 c : corners) throughGap |= c.x > 30.0f;
    EXPECT_TRUE(throughGap);
}

TEST(RoutePlanner, OpenWaterIsOneStraightLeg) {
    RoutePlanner grid({0, 0}, {40, 40}, 1.0f);
    grid.survey([](glm::vec2) { return true; });
    const std::vector<glm::vec2> corners = grid.plan({2, 2}, {38, 30});
    ASSERT_EQ(corners.size(), 1u);
    EXPECT_EQ(corners[0], glm::vec2(38, 30));
}

TEST(RoutePlanner, NoWayThroughGivesNothingAndABlockedStartMovesToOpenWater) {
    RoutePlanner closed = walled();
    for (float x = 30.5f; x < 40.0f; x += 1.0f) closed.setOpen({x, 20.0f}, false);
    EXPECT_TRUE(closed.plan({5, 5}, {5, 35}).empty());

    // Starting inside the wall, the way starts from the nearest open cell.
    const RoutePlanner grid = walled();
    const std::vector<glm::vec2> corners = grid.plan({10, 20}, {10, 5});
    ASSERT_FALSE(corners.empty());
    EXPECT_EQ(corners.back(), glm::vec2(10, 5));
}

TEST(RoutePlanner, AHugeAreaGetsCoarserCells) {
    RoutePlanner grid({0, 0}, {10000, 10000}, 1.0f);
    const float cells = std::ceil(10000.0f / grid.cellSize());
    EXPECT_LE(cells * cells, static_cast<float>(RoutePlanner::kMaxCells));
}

}  // namespace
