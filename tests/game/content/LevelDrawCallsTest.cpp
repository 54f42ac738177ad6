// Every level, with its sonar, chart, sights and all, stays within the draw
// calls a phone's frame can afford.

#include <gtest/gtest.h>

#include <algorithm>

#include "content/GameContent.h"
#include "content/levels/LevelScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Display.h"
#include "game/core/GameEnums.h"
#include "game/core/SceneNames.h"
#include "tests/game/content/OpenedLevel.h"

namespace {

constexpr int kDrawCallBudget = 60;

TEST(LevelDrawCalls, EveryLevelDrawsWithinTheBudgetWithTheSonarAndChartOn) {
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE("Level" + std::to_string(n));
        OpenedLevel level(n);
        engine::Engine& engine = level.engine;
        engine::Display& display = level.display;
        int most = 0, targetPasses = 0;
        // The peak over the four seconds is kept, not the last frame's figure, so one expensive
        // frame is enough to fail the level even if later frames are cheap.
        engine.runFor(4.0, [&] {
            const engine::RenderStats& s = display.render().lastStats();
            most = std::max(most, s.drawCalls);
            targetPasses = std::max(targetPasses, s.targetPasses);
        });
        // The peak has to be exactly 1: a peak of 0 would mean the sonar's picture was never
        // drawn, so its cost went unmeasured, and 2 would mean a second target pass in some frame.
        EXPECT_EQ(targetPasses, 1) << "the chart camera draws into the sonar's picture";
        EXPECT_LE(most, kDrawCallBudget);
    }
}

}  // namespace
