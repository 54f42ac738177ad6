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

namespace {

constexpr int kDrawCallBudget = 60;

TEST(LevelDrawCalls, EveryLevelDrawsWithinTheBudgetWithTheSonarAndChartOn) {
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE("Level" + std::to_string(n));
        GameEnums::resetRunValues();
        engine::AudioSystem audio{std::make_unique<engine::HeadlessAudioBackend>()};
        engine::PhysicsWorld physics;
        engine::Engine engine;
        engine::Display display{engine, std::make_unique<engine::HeadlessRenderBackend>()};
        engine.addModule(physics);
        engine.addModule(audio);
        engine.input().setScreenSize(1280, 800);
        content::registerAll(engine);
        const std::string scene = SceneNames::Scene::level(n);
        content::prepareToOpen(scene);
        engine.loadSceneNow(scene);
        int most = 0, targetPasses = 0;
        engine.runFor(4.0, [&] {
            const engine::RenderStats& s = display.render().lastStats();
            most = std::max(most, s.drawCalls);
            targetPasses = std::max(targetPasses, s.targetPasses);
        });
        EXPECT_EQ(targetPasses, 1) << "the chart camera draws into the sonar's picture";
        EXPECT_LE(most, kDrawCallBudget);
    }
}

}  // namespace
