// A whole headless frame of a level while the autopilot plays it: physics,
// navigation, the ships and towers, the HUD and the headless display, and the
// autopilot's own steering, aiming and planning, for each of the twenty
// levels. When the level is decided it is loaded again, outside the timing,
// and played on.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/GameModules.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Display.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/AutopilotInput.h"

namespace {

void BM_AutopilotLevelFrame(benchmark::State& state) {
    const std::string scene = "Level" + std::to_string(state.range(0));
    app::GameModules modules(std::make_unique<engine::HeadlessAudioBackend>());
    engine::Engine engine(std::make_unique<engine::FixedClock>(1.0 / 60.0));
    modules.attach(engine);
    engine.input().setScreenSize(1280, 800);
    app::GameModules::registerScenes(engine, nullptr);
    engine::Display display(engine, std::make_unique<engine::HeadlessRenderBackend>());
    app::Options options;
    options.scene = scene;
    if (!app::GameModules::sceneToOpen(engine, options)) {
        state.SkipWithError("no such level");
        return;
    }
    auto input = std::make_unique<AutopilotInput>(nullptr);
    AutopilotInput& pilotInput = *input;
    engine.setInputBackend(std::move(input));
    engine::Random::seed(1);

    engine::Ref<Autopilot> pilot;
    auto board = [&] {
        engine.loadSceneNow(scene);
        pilot = &Autopilot::board(engine.world(), 1, false);
        pilotInput.setPilot(pilot);
    };
    board();
    long runs = 0, wins = 0;
    for (auto _ : state) {
        engine.tick();
        if (Autopilot* p = pilot.get(); !p || p->outcome() != Autopilot::Outcome::Playing) {
            state.PauseTiming();
            ++runs;
            if (p && p->outcome() == Autopilot::Outcome::Won) ++wins;
            board();
            state.ResumeTiming();
        }
    }
    state.counters["levels played"] = static_cast<double>(runs);
    state.counters["won"] = static_cast<double>(wins);
}
BENCHMARK(BM_AutopilotLevelFrame)->DenseRange(1, 20)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
