#include "app/HeadlessRunner.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>

#include "content/GameContent.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/settings/DataDirectory.h"
#include "engine/settings/SqliteSettingsStore.h"

namespace app {

int runHeadless(const Options& options) {
    auto sink = std::make_shared<engine::StreamLogSink>(stdout, options.logLevel);
    engine::Log::addSink(sink);
    struct SinkGuard {
        std::shared_ptr<engine::LogSink> sink;
        ~SinkGuard() { engine::Log::removeSink(sink); }
    } guard{sink};

    engine::Engine engine(std::make_unique<engine::FixedClock>(options.fixedDt));
    content::registerAll(engine);

    std::string scene = options.scene.empty() ? content::startScene() : options.scene;
    if (!engine.hasScene(scene)) {
        std::string known;
        for (const auto& name : engine.sceneNames()) known += (known.empty() ? "" : ", ") + name;
        std::fprintf(stderr, "kelvadra: no scene named '%s'; the scenes are: %s\n", scene.c_str(), known.c_str());
        return 2;
    }

    if (!options.inputFile.empty()) {
        try {
            engine.setInputBackend(engine::ScriptedInputBackend::load(options.inputFile));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kelvadra: %s\n", e.what());
            return 2;
        }
    }

    std::filesystem::path dataDir = options.dataDir.empty() ? engine::defaultDataDirectory()
                                                            : std::filesystem::path(options.dataDir);
    engine.setSettings(engine::SqliteSettingsStore::open(dataDir / engine::settingsFileName));

    // The reference screen of the game's layouts; a scripted "screen" event may change it.
    engine.input().setScreenSize(1280, 800);
    engine.loadSceneNow(scene);
    if (options.frames) {
        engine.runFrames(*options.frames);
    } else {
        engine.runFor(*options.seconds);
    }
    return 0;
}

}  // namespace app
