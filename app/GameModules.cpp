#include "app/GameModules.h"

#include <cstdio>
#include <filesystem>

#include "content/GameContent.h"
#include "engine/settings/DataDirectory.h"
#include "engine/settings/SqliteSettingsStore.h"

namespace app {

void GameModules::attach(engine::Engine& engine) {
    engine.addModule(physics);
    engine.addModule(navigation);
    engine.addModule(audio);
}

void GameModules::registerScenes(engine::Engine& engine, SceneRegistrar extraScenes) {
    content::registerAll(engine);
    if (extraScenes) extraScenes(engine);
}

std::optional<std::string> GameModules::sceneToOpen(const engine::Engine& engine, const Options& options) {
    std::string scene = options.scene.empty() ? content::startScene() : options.scene;
    if (engine.hasScene(scene)) return scene;
    std::string known;
    for (const auto& name : engine.sceneNames()) known += (known.empty() ? "" : ", ") + name;
    std::fprintf(stderr, "kelvadra: no scene named '%s'; the scenes are: %s\n", scene.c_str(), known.c_str());
    return std::nullopt;
}

void GameModules::openProgressStore(engine::Engine& engine, const Options& options) {
    std::filesystem::path dataDir =
        options.dataDir.empty() ? engine::defaultDataDirectory() : std::filesystem::path(options.dataDir);
    engine.setSettings(engine::SqliteSettingsStore::open(dataDir / engine::settingsFileName));
}

}  // namespace app
