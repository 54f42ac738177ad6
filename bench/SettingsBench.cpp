// What a settings read and a durable settings write cost: reads happen every frame in some
// menus, writes on every coin and purchase.

#include "engine/settings/SqliteSettingsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A scratch database next to the test files, so the write figure reflects a real disk
// rather than whatever the system temp folder is mounted on.
class ScratchDatabase {
public:
    explicit ScratchDatabase(const char* name) {
        const char* root = std::getenv("KELVADRA_TEST_TMP");
        fs::path base = root && *root ? fs::path(root) : fs::temp_directory_path();
        folder_ = base / ("settings-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        store_ = engine::SqliteSettingsStore::open(folder_ / "settings.db");
    }
    ~ScratchDatabase() {
        store_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    engine::SqliteSettingsStore& store() { return *store_; }

private:
    fs::path folder_;
    std::unique_ptr<engine::SqliteSettingsStore> store_;
};

void BM_SettingsRead(benchmark::State& state) {
    ScratchDatabase database("read");
    engine::SettingsStore& store = database.store();
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) {
        keys.push_back("level" + std::to_string(i) + "_stars");
        store.setInt(keys.back(), i);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getInt(keys[next]));
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsRead);

void BM_SettingsDurableWrite(benchmark::State& state) {
    ScratchDatabase database("write");
    engine::SettingsStore& store = database.store();
    if (!database.store().isBackedByDisk()) {
        state.SkipWithError("the settings database could not be opened");
        return;
    }
    int coins = 0;
    for (auto _ : state) store.setInt("coins", ++coins);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsDurableWrite)->UseRealTime();

}  // namespace
