#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "app/FrameStats.h"
#include "app/GameModules.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneDescription.h"
#include "engine/ui/Display.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/AutopilotInput.h"

namespace app {

namespace {

// How long a headless autopilot run may go on if the level never decides:
// beyond every countdown and the autopilot's own cap.
constexpr double kAutopilotSafetySeconds = 3600.0;

// The game without a display: its log on a stream, sound kept by the
// recorder, the fixed clock, and cameras, the UI and every onGUI running as
// in the window, the frames built and counted but drawn nowhere.
struct HeadlessGame {
    struct SinkGuard {
        explicit SinkGuard(std::shared_ptr<engine::LogSink> s) : sink(std::move(s)) { engine::Log::addSink(sink); }
        ~SinkGuard() { engine::Log::removeSink(sink); }
        std::shared_ptr<engine::LogSink> sink;
    };

    HeadlessGame(const Options& options, FILE* logTo, engine::LogLevel defaultLevel, SceneRegistrar extraScenes)
        : guard(std::make_shared<engine::StreamLogSink>(logTo, options.logLevel.value_or(defaultLevel))),
          modules(std::make_unique<engine::HeadlessAudioBackend>()),
          engine(std::make_unique<engine::FixedClock>(options.fixedDt)) {
        modules.attach(engine);
        engine.input().setScreenSize(options.width, options.height);
        GameModules::registerScenes(engine, extraScenes);
    }

    SinkGuard guard;
    GameModules modules;
    engine::Engine engine;
    engine::Display display{engine, std::make_unique<engine::HeadlessRenderBackend>()};
};

}  // namespace

int runHeadless(const Options& options, SceneRegistrar extraScenes) {
    HeadlessGame game(options, stdout, engine::LogLevel::Info, extraScenes);
    engine::Engine& engine = game.engine;

    std::optional<std::string> scene = GameModules::sceneToOpen(engine, options);
    if (!scene) return 2;

    std::unique_ptr<engine::InputBackend> script;
    if (!options.inputFile.empty()) {
        try {
            script = engine::ScriptedInputBackend::load(options.inputFile);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kelvadra: %s\n", e.what());
            return 2;
        }
    }
    AutopilotInput* pilotInput = nullptr;
    if (options.autopilot) {
        auto wrapped = std::make_unique<AutopilotInput>(std::move(script));
        pilotInput = wrapped.get();
        engine.setInputBackend(std::move(wrapped));
    } else if (script) {
        engine.setInputBackend(std::move(script));
    }
    if (options.autopilot || options.seedGiven) engine::Random::seed(options.seed);

    if (!GameModules::openProgressStore(engine, options)) return 2;
    if (options.buyBoats) GameModules::buyBestBoat(engine);

    engine.loadSceneNow(*scene);
    engine::Ref<Autopilot> pilot;
    if (pilotInput) {
        pilot = &Autopilot::board(engine.world(), options.seed, true);
        pilotInput->setPilot(pilot);
    }
    FrameStats stats(stdout);
    long frames = 0;
    std::function<void()> afterFrame = [&] {
        ++frames;
        if (options.stats) stats.frame(game.display.render().lastStats(), engine.time().unscaledTime());
    };
    const auto began = std::chrono::steady_clock::now();
    if (options.frames) {
        engine.runFrames(*options.frames, afterFrame);
    } else if (options.seconds) {
        engine.runFor(*options.seconds, afterFrame);
    } else {
        // The autopilot ends the run itself, at the latest at its own cap on game time.
        engine.runFor(kAutopilotSafetySeconds, afterFrame);
    }
    if (options.stats) stats.summary();
    if (!options.autopilot) return 0;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const double played = engine.time().unscaledTime();
    char line[160];
    std::snprintf(line, sizeof line, "autopilot: %ld frames, %.1f s of game time in %.3f s (%.0fx)", frames, played,
                  wall, wall > 0.0 ? played / wall : 0.0);
    engine::Log::info(line);
    return pilot ? pilot->exitCode() : 1;
}

int describeSceneAndExit(const Options& options, SceneRegistrar extraScenes) {
    HeadlessGame game(options, stderr, engine::LogLevel::Warning, extraScenes);
    Options describe = options;
    describe.scene = options.describeScene;
    std::optional<std::string> scene = GameModules::sceneToOpen(game.engine, describe);
    if (!scene) return 2;
    // The engine's memory store stands in for the player's progress, which a
    // look at a scene must not touch.
    game.engine.loadSceneNow(*scene);
    std::fputs(("Scene " + *scene + "\n").c_str(), stdout);
    std::fputs(engine::describeScene(game.engine.world()).c_str(), stdout);
    return 0;
}

}  // namespace app
