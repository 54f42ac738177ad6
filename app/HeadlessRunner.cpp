#include "app/HeadlessRunner.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "app/FrameStats.h"
#include "app/GameModules.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneDescription.h"
#include "engine/ui/Display.h"

namespace app {

namespace {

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

    if (!options.inputFile.empty()) {
        try {
            engine.setInputBackend(engine::ScriptedInputBackend::load(options.inputFile));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kelvadra: %s\n", e.what());
            return 2;
        }
    }

    if (!GameModules::openProgressStore(engine, options)) return 2;

    engine.loadSceneNow(*scene);
    FrameStats stats(stdout);
    std::function<void()> afterFrame;
    if (options.stats)
        afterFrame = [&] { stats.frame(game.display.render().lastStats(), engine.time().unscaledTime()); };
    if (options.frames) {
        engine.runFrames(*options.frames, afterFrame);
    } else {
        engine.runFor(*options.seconds, afterFrame);
    }
    if (options.stats) stats.summary();
    return 0;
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
