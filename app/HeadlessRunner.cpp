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

int runHeadless(const Options& options, SceneRegistrar extraScenes) {
    auto sink = std::make_shared<engine::StreamLogSink>(stdout, options.logLevel.value_or(engine::LogLevel::Info));
    engine::Log::addSink(sink);
    struct SinkGuard {
        std::shared_ptr<engine::LogSink> sink;
        ~SinkGuard() { engine::Log::removeSink(sink); }
    } guard{sink};

    // Headless runs play no sound; the recorder keeps what would have played.
    GameModules modules(std::make_unique<engine::HeadlessAudioBackend>());
    engine::Engine engine(std::make_unique<engine::FixedClock>(options.fixedDt));
    modules.attach(engine);
    // Cameras, the UI and every onGUI run as in the window; the frames are
    // built and counted but drawn nowhere.
    engine::Display display(engine, std::make_unique<engine::HeadlessRenderBackend>());
    engine.input().setScreenSize(options.width, options.height);
    GameModules::registerScenes(engine, extraScenes);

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
    if (options.stats) afterFrame = [&] { stats.frame(display.render().lastStats(), engine.time().unscaledTime()); };
    if (options.frames) {
        engine.runFrames(*options.frames, afterFrame);
    } else {
        engine.runFor(*options.seconds, afterFrame);
    }
    if (options.stats) stats.summary();
    return 0;
}

int describeSceneAndExit(const Options& options, SceneRegistrar extraScenes) {
    auto sink = std::make_shared<engine::StreamLogSink>(stderr, options.logLevel.value_or(engine::LogLevel::Warning));
    engine::Log::addSink(sink);
    struct SinkGuard {
        std::shared_ptr<engine::LogSink> sink;
        ~SinkGuard() { engine::Log::removeSink(sink); }
    } guard{sink};

    GameModules modules(std::make_unique<engine::HeadlessAudioBackend>());
    engine::Engine engine(std::make_unique<engine::FixedClock>(options.fixedDt));
    modules.attach(engine);
    engine::Display display(engine, std::make_unique<engine::HeadlessRenderBackend>());
    engine.input().setScreenSize(options.width, options.height);
    GameModules::registerScenes(engine, extraScenes);
    Options describe = options;
    describe.scene = options.describeScene;
    std::optional<std::string> scene = GameModules::sceneToOpen(engine, describe);
    if (!scene) return 2;
    // The engine's memory store stands in for the player's progress, which a
    // look at a scene must not touch.
    engine.loadSceneNow(*scene);
    std::fputs(("Scene " + *scene + "\n").c_str(), stdout);
    std::fputs(engine::describeScene(engine.world()).c_str(), stdout);
    return 0;
}

}  // namespace app
