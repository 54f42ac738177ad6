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

    GameModules::openProgressStore(engine, options);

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

}  // namespace app
