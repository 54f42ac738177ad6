/*
 * Plays the game in a window and returns the exit code: 2 for bad input such as an unknown scene,
 * 1 when the window, the graphics or the screenshot fails, otherwise 0. Set-up goes from the log
 * to the input file, window, renderer, engine and scene, and a failure on the way returns early.
 * Input passes through layers: the window's events, the script on top of them, and the autopilot
 * wrapped around both. The loop then ticks the engine, decides whether this frame is the last,
 * takes the picture if wanted, swaps and paces, until a limit, a quit request or a closed window
 * ends it.
 */
#include "app/WindowRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

#include "app/FrameStats.h"
#include "app/GameModules.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/SdlClipboardShareSheet.h"
#include "engine/platform/SdlGamepadVibrator.h"
#include "engine/platform/SdlInputBackend.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/AutopilotInput.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Display.h"

namespace app {

namespace {

// The window's events every frame, then the scripted timeline on top, so a
// replay can drive the game while the window still answers its close button.
class WindowAndScriptInput : public engine::InputBackend {
public:
    // The window's backend must exist, as poll calls it unchecked; the script may be null, and
    // then only the window is read.
    WindowAndScriptInput(std::unique_ptr<engine::InputBackend> window, std::unique_ptr<engine::InputBackend> script)
        : window_(std::move(window)), script_(std::move(script)) {}
    void poll(engine::Input& input, double unscaledSeconds) override {
        window_->poll(input, unscaledSeconds);
        if (script_) script_->poll(input, unscaledSeconds);
    }

private:
    std::unique_ptr<engine::InputBackend> window_;
    std::unique_ptr<engine::InputBackend> script_;
};

}  // namespace

int runWindow(const Options& options, SceneRegistrar extraScenes) {
    const auto begun = std::chrono::steady_clock::now();
    auto sink = std::make_shared<engine::StreamLogSink>(stderr, options.logLevel.value_or(engine::LogLevel::Warning));
    engine::Log::addSink(sink);
    // Takes the sink out of the global log on each way out of the function, early returns
    // included.
    struct SinkGuard {
        std::shared_ptr<engine::LogSink> sink;
        ~SinkGuard() { engine::Log::removeSink(sink); }
    } guard{sink};

    std::unique_ptr<engine::ScriptedInputBackend> script;
    if (!options.inputFile.empty()) {
        try {
            // Loaded before the window opens, so a bad file ends the run without one flashing up.
            script = engine::ScriptedInputBackend::load(options.inputFile);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kelvadra: %s\n", e.what());
            return 2;
        }
    }

    std::string error;
    engine::WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    std::unique_ptr<engine::Window> window = engine::Window::open(windowOptions, error);
    if (!window) {
        std::fprintf(stderr, "kelvadra: %s\n(run with --headless to play without a display)\n", error.c_str());
        return 1;
    }
    // Needs the window's OpenGL ES context, so it comes after the window is open.
    std::unique_ptr<engine::GlRenderBackend> backend = engine::GlRenderBackend::create();
    if (!backend) {
        std::fprintf(stderr, "kelvadra: the OpenGL ES context cannot run the game's shaders (see the log above)\n");
        return 1;
    }
    // Taken before the pointer moves into the display below: the object itself stays where it is,
    // and the screenshot reads from it through this reference.
    engine::RenderBackend& gl = *backend;

    std::unique_ptr<engine::Clock> clock;
    if (options.fixedDtGiven) {
        clock = std::make_unique<engine::FixedClock>(options.fixedDt);
    } else {
        clock = std::make_unique<engine::WallClock>();
    }
    // Locals go in reverse order: the display first, then the engine, the modules, and later the
    // window, so the renderer is gone before its context.
    GameModules modules(engine::AudioSystem::openDevice());
    engine::Engine engine(std::move(clock));
    modules.attach(engine);
    engine.setUrlOpener(std::make_unique<engine::DesktopUrlOpener>());
    engine.setVibrator(std::make_unique<engine::SdlGamepadVibrator>());
    engine::Display display(engine, std::move(backend));
    engine.setShareSheet(std::make_unique<engine::SdlClipboardShareSheet>(display.notice()));
    GameModules::registerScenes(engine, extraScenes);

    std::optional<std::string> scene = GameModules::sceneToOpen(engine, options);
    if (!scene) return 2;

    std::unique_ptr<engine::InputBackend> devices =
        std::make_unique<WindowAndScriptInput>(std::make_unique<engine::SdlInputBackend>(*window), std::move(script));
    // With --autopilot the machine player's input joins the window's, so a
    // developer can watch it play (and take the controls too).
    AutopilotInput* pilotInput = nullptr;
    if (options.autopilot) {
        auto wrapped = std::make_unique<AutopilotInput>(std::move(devices));
        // The raw pointer is kept because ownership moves on to the engine, while the pilot can be
        // set only once the scene is loaded.
        pilotInput = wrapped.get();
        devices = std::move(wrapped);
    }
    // Seeded before the scene loads, so that random draws made while it is built follow the seed
    // too.
    if (options.autopilot || options.seedGiven) engine::Random::seed(options.seed);
    engine.setInputBackend(std::move(devices));
    // The size in pixels, which on a scaled desktop can differ from the width and height asked
    // for.
    const glm::ivec2 drawable = window->drawableSize();
    engine.input().setScreenSize(drawable.x, drawable.y);

    if (!GameModules::openProgressStore(engine, options)) return 2;
    if (options.buyBoats) GameModules::buyBestBoat(engine);
    engine::Log::info("Window open: " + std::to_string(drawable.x) + " x " + std::to_string(drawable.y) + " pixels (" +
                      window->videoDriver() + ")");
    engine.loadSceneNow(*scene);
    if (pilotInput) pilotInput->setPilot(&Autopilot::board(engine.world(), options.seed, false));

    engine::FramePacer pacer(window->refreshRate(), window->vsyncRequested());
    FrameStats stats(stdout);
    const double start = engine.time().unscaledTime();
    long frames = 0;
    std::string shownScene;
    // Starts as true so that a run that takes no picture exits with 0.
    bool screenshotWritten = true;
    while (!engine.quitRequested() && !window->closeRequested()) {
        window->setScreenNeverSleeps(engine.screenNeverSleeps());
        engine.tick();
        ++frames;
        if (options.stats) stats.frame(display.render().lastStats(), engine.time().unscaledTime());
        // Tested after the tick, so --frames 0 still shows one frame. The 1e-9 absorbs rounding:
        // sixty steps of 1/60 may add up to a hair under 1, and without it --seconds 1 could run a
        // 61st frame.
        const bool last = (options.frames && frames >= *options.frames) ||
                          (options.seconds && engine.time().unscaledTime() - start + 1e-9 >= *options.seconds);
        // The picture is read before the swap, while the frame is still in the back buffer.
        if (last && !options.screenshotFile.empty()) {
            screenshotWritten = engine::Screenshot::capture(gl, options.screenshotFile);
            if (!screenshotWritten)
                std::fprintf(stderr, "kelvadra: the screenshot '%s' was not written\n", options.screenshotFile.c_str());
        }
        window->swap();
        // The first picture of the program and of each scene it opens, with
        // the time since start: what start-up measurements wait for.
        if (frames == 1 || engine.activeSceneName() != shownScene) {
            shownScene = engine.activeSceneName();
            const auto shown = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun);
            const std::string ms = std::to_string(std::lround(shown.count()));
            if (frames == 1) engine::Log::info("First frame shown " + ms + " ms after the program began");
            engine::Log::info("First frame of scene '" + shownScene + "' shown " + ms + " ms after the program began");
        }
        pacer.frameDone();
        if (last) break;
    }
    if (options.stats) stats.summary();
    return screenshotWritten ? 0 : 1;
}

}  // namespace app
