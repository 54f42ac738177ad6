// What the levels' props cost a frame: N barrels bobbing on the water under
// FloatObjectScript, each on its own body, and N lamps shuttling between
// their markers under Lerp. The barrels are dropped from 2 m above the water
// and the scene is rebuilt (outside the timing) every 600 frames of 0.02 s,
// so the figure is the mean over the first 12 s, while they still bob.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "content/templates/LevelTemplates.h"
#include "engine/core/Clock.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "game/effects/Lerp.h"
#include "game/player/SubmarineMovement.h"

namespace {

constexpr int kFramesPerRun = 600;
constexpr float kWater = SubmarineMovement::kSurfaceHeight;

struct PropsScene {
    engine::PhysicsWorld physics;
    engine::Engine engine{std::make_unique<engine::FixedClock>(0.02)};

    explicit PropsScene(int count) {
        engine.addModule(physics);
        content::registerLevelTemplates(engine.templates());
        auto scope = engine.world().construct();
        for (int i = 0; i < count; ++i) {
            const float x = -40.0f + 4.0f * static_cast<float>(i % 20), z = 4.0f * static_cast<float>(i / 20);
            engine.instantiate("Barrel", {x, kWater + 2.0f, z});
            auto& a = engine.world().createObject("A");
            a.transform().setPosition({x, 8.0f, z + 2.0f});
            auto& b = engine.world().createObject("B");
            b.transform().setPosition({x, 25.0f, z + 2.0f});
            engine::GameObject* lamp = engine.instantiate("MarkerLight", a.transform().position());
            auto* lerp = lamp->getComponent<Lerp>();
            lerp->pointA = &a;
            lerp->pointB = &b;
        }
    }
};

void BM_FloatingAndShuttlingProps(benchmark::State& state) {
    std::optional<PropsScene> scene;
    int frames = kFramesPerRun;
    for (auto _ : state) {
        if (frames == kFramesPerRun) {
            state.PauseTiming();
            scene.reset();
            scene.emplace(static_cast<int>(state.range(0)));
            scene->engine.tick();  // built and woken
            frames = 0;
            state.ResumeTiming();
        }
        scene->engine.tick();
        ++frames;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FloatingAndShuttlingProps)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
