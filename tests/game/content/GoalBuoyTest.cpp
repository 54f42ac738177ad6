// The goal's buoy floats on the surface over the ring in every level,
// whatever the ring's depth, and its mooring line runs from the ring's rim
// up to it.

#include <gtest/gtest.h>

#include <string>

#include "content/blocks/GoalBuoy.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "game/enemies/targetScript.h"
#include "game/player/SubmarineMovement.h"
#include "tests/game/content/OpenedLevel.h"

namespace {

TEST(GoalBuoy, FloatsOnTheSurfaceOverEveryLevelsRingAndIsMooredToItsRim) {
    int deeper = 0;
    for (int n = 1; n <= content::kShippedLevelCount; ++n) {
        SCOPED_TRACE("Level" + std::to_string(n));
        OpenedLevel level(n);
        level.engine.tick();
        auto goals = level.world().findObjectsOfType<targetScript>();
        // A failed ASSERT leaves the whole test, later levels included; here it also keeps front()
        // from being called on an empty list.
        ASSERT_EQ(goals.size(), 1u);
        engine::Transform& ring = goals.front()->gameObject().transform();
        engine::Transform* buoy = ring.find(content::GoalBuoy::kBuoyName);
        engine::Transform* mooring = ring.find(content::GoalBuoy::kMooringName);
        ASSERT_TRUE(buoy && mooring);
        // Counted so the check after the loop can tell that the levels include a ring below y =
        // 20; if all lay at one depth, a fixed offset would pass too.
        if (ring.position().y < 20.0f) ++deeper;
        EXPECT_NEAR(buoy->position().y, SubmarineMovement::kSurfaceHeight, 0.01f);
        EXPECT_NEAR(buoy->position().x, ring.position().x, 0.01f);
        EXPECT_NEAR(buoy->position().z, ring.position().z, 0.01f);
        const float rim = ring.position().y + content::GoalBuoy::kRimHeight;
        EXPECT_NEAR(mooring->position().y, rim, 0.01f);
        // The line's origin is at the rim, so its local y scale is taken as its length in world
        // units; that holds only while the ring itself is not scaled in y.
        EXPECT_NEAR(mooring->position().y + mooring->localScale().y, SubmarineMovement::kSurfaceHeight, 0.01f)
            << "the line reaches the buoy";
    }
    EXPECT_GT(deeper, 0) << "some ring lies deeper than the usual 8 m";
}

}  // namespace
