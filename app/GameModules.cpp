/*
 * Prepares an engine for a run, in steps that the runners call in order: attach the modules,
 * register the scenes, find the scene to open, open the progress store and, if asked, buy a boat.
 * An unknown scene or an unusable data folder is printed to stderr and returned as an empty
 * optional or false, which leaves the exit code to the caller. The purchase works on whatever
 * store the engine holds, so openProgressStore must have run before it.
 */
#include "app/GameModules.h"

#include <cstdio>
#include <filesystem>

#include "content/GameContent.h"
#include "content/levels/SubmarineModels.h"
#include "engine/core/Log.h"
#include "engine/core/PathProblem.h"
#include "engine/settings/DataDirectory.h"
#include "engine/settings/SqliteSettingsStore.h"
#include "game/core/GameEnums.h"
#include "game/core/GameManager.h"
#include "game/core/StoredKeys.h"
#include "game/services/ReadXML.h"

namespace app {

void GameModules::attach(engine::Engine& engine) {
    engine.addModule(physics);
    engine.addModule(navigation);
    engine.addModule(audio);
    engine.addModule(http);
    engine.addModule(reachability);
    engine.addModule(ads);
}

void GameModules::registerScenes(engine::Engine& engine, SceneRegistrar extraScenes) {
    content::registerAll(engine);
    if (extraScenes) extraScenes(engine);
}

std::optional<std::string> GameModules::sceneToOpen(const engine::Engine& engine, const Options& options) {
    std::string scene = options.scene.empty() ? content::startScene() : options.scene;
    if (engine.hasScene(scene)) {
        content::prepareToOpen(scene);
        return scene;
    }
    std::string known;
    for (const auto& name : engine.sceneNames()) known += (known.empty() ? "" : ", ") + name;
    std::fprintf(stderr, "kelvadra: no scene named '%s'; the scenes are: %s\n", scene.c_str(), known.c_str());
    return std::nullopt;
}

bool GameModules::openProgressStore(engine::Engine& engine, const Options& options) {
    namespace fs = std::filesystem;
    fs::path dataDir = options.dataDir.empty() ? engine::defaultDataDirectory() : fs::path(options.dataDir);
    if (!options.dataDir.empty()) {
        // The folder, or the nearest part of it that exists, must be a folder: a run told to
        // keep its progress where none can be kept stops here rather than save nothing.
        for (fs::path at = dataDir; !at.empty(); at = at.parent_path()) {
            // Climbing from the named path, the loop stops at the first folder. For /a/b/c where
            // only /a exists it passes c and b and accepts; if /a/b is a plain file, the path is
            // refused there. The error code keeps status from throwing on a path it cannot read.
            std::error_code error;
            fs::file_status status = fs::status(at, error);
            if (fs::is_directory(status)) break;
            if (const std::string problem = engine::pathProblem(at); engine::pathHasEntry(at) && !problem.empty()) {
                std::fprintf(stderr, "kelvadra: --data-dir '%s' cannot hold the progress: '%s' %s\n",
                             options.dataDir.c_str(), at.c_str(), problem.c_str());
                return false;
            }
            if (fs::exists(status)) {
                std::fprintf(stderr, "kelvadra: --data-dir '%s' cannot hold the progress: '%s' is not a folder\n",
                             options.dataDir.c_str(), at.c_str());
                return false;
            }
            // The root is its own parent, so without this the climb would never end there.
            if (at == at.parent_path()) break;
        }
    }
    engine.setSettings(engine::SqliteSettingsStore::open(dataDir / engine::settingsFileName));
    // Must follow setSettings, or the addresses would go into the store it replaces.
    if (!options.studioServer.empty()) {
        engine.settings().setString(ReadXML::kServerSetting, options.studioServer);
        engine.settings().setString(engine::HouseAdNetwork::kServerSetting, options.studioServer);
    }
    return true;
}

void GameModules::buyBestBoat(engine::Engine& engine) {
    engine::SettingsStore& store = engine.settings();
    // A first start holds nothing yet: the progress store's opening balance and the first boat.
    int balance = store.hasKey(StoredKeys::AvailableCoins) ? store.getInt(StoredKeys::AvailableCoins)
                                                           : GameManager::kFirstStartCoins;
    std::string owned = store.hasKey(StoredKeys::Trains) ? store.getString(StoredKeys::Trains) : "1#0#0#0#0#0";
    // Boat i has its flag at character 2 * i, with a # between flags: boat 3 is at index 6. A boat
    // past the end of a shorter stored string counts as not owned.
    auto owns = [&](int i) { return static_cast<size_t>(2 * i) < owned.size() && owned[static_cast<size_t>(2 * i)] == '1'; };
    int best = 0;
    for (int i = 0; i < content::kSubmarineModels; ++i)
        if (owns(i)) best = i;
    // Goes from the last boat down to just above the best one owned and buys the first that fits
    // the balance; the break keeps it to one purchase. With 500 coins and, say, prices of 900 and
    // 400 for the last two, the second last is bought and 100 remain.
    for (int i = content::kSubmarineModels - 1; i > best; --i) {
        const int price = content::submarineGaragePrice(i);
        // A boat without a slot in the stored string is passed over, which keeps the write below
        // inside the string.
        if (price > balance || static_cast<size_t>(2 * i) >= owned.size()) continue;
        balance -= price;
        owned[static_cast<size_t>(2 * i)] = '1';
        // As the garage's purchase writes it: the balance, the total set to it, the owned boats.
        store.setInt(StoredKeys::AvailableCoins, balance);
        store.setInt(StoredKeys::TotalCoins, balance);
        store.setString(StoredKeys::Trains, owned);
        engine::Log::info("autopilot: bought " + std::string(content::submarineName(i)) + " for " +
                          std::to_string(price) + " coins, " + std::to_string(balance) + " left");
        best = i;
        break;
    }
    // Set even when nothing was bought; best is 0, the first boat, if no flag is set.
    GameEnums::i_CurrentTrainSelected = best;
    engine::Log::info("autopilot: boat " + std::string(content::submarineName(best)) + " (" + std::to_string(balance) +
                      " coins in hand)");
}

}  // namespace app
