// kelvadra_soak: the autopilot plays every level in turn in one engine, the
// way a long session loads level after level, for MINUTES (default 10), and
// prints the resident memory once a minute, so that anything kept per level
// shows as a rise. A tool for measuring, never shipped; scripts/autopilot-soak.sh
// runs it after the sanitizer soak.
//   kelvadra_soak [MINUTES [SEED]]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameModules.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Display.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/AutopilotInput.h"

namespace {

// Resident memory in MB, from the kernel's own count of the pages.
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Memory the program holds from malloc, in MB: what it keeps, apart from
// what the allocator keeps back from the system.
double heapMegabytes() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

}  // namespace

int main(int argc, char** argv) {
    const double minutes = argc > 1 ? std::atof(argv[1]) : 10.0;
    unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1u;
    if (!(minutes > 0.0)) {
        std::fprintf(stderr, "usage: kelvadra_soak [MINUTES [SEED]]\n");
        return 2;
    }
    // The log as a headless run writes it, info and above, here to nowhere.
    std::FILE* nowhere = std::fopen("/dev/null", "w");
    if (!nowhere) return 2;
    auto sink = std::make_shared<engine::StreamLogSink>(nowhere, engine::LogLevel::Info);
    engine::Log::addSink(sink);

    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("kelvadra-soak-" + std::to_string(getpid()));
    app::GameModules modules(std::make_unique<engine::HeadlessAudioBackend>());
    engine::Engine engine(std::make_unique<engine::FixedClock>(1.0 / 60.0));
    modules.attach(engine);
    engine.input().setScreenSize(1280, 800);
    app::GameModules::registerScenes(engine, nullptr);
    engine::Display display(engine, std::make_unique<engine::HeadlessRenderBackend>());
    app::Options options;
    options.dataDir = data.string();
    if (!app::GameModules::openProgressStore(engine, options)) return 2;
    auto input = std::make_unique<AutopilotInput>(nullptr);
    AutopilotInput& pilotInput = *input;
    engine.setInputBackend(std::move(input));

    int levels = 0;
    const std::vector<std::string> scenes = engine.sceneNames();
    while (std::find(scenes.begin(), scenes.end(), "Level" + std::to_string(levels + 1)) != scenes.end()) ++levels;
    if (levels == 0) return 2;

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(minutes * 60.0);
    // Resident memory is sampled after every level, between the loads, and
    // summed up a minute at a time.
    struct Minute {
        long levels = 0;
        double rssSum = 0.0, rssMax = 0.0, heap = 0.0;
        double rssMean() const { return levels ? rssSum / static_cast<double>(levels) : 0.0; }
    };
    std::vector<Minute> byMinute;
    long played = 0, won = 0;
    std::printf("one engine, every level in turn: resident memory after each level, by minute\n");
    std::printf("minute  levels  RSS mean MB  RSS max MB  heap MB\n");
    std::fflush(stdout);
    engine::Ref<Autopilot> pilot;
    auto report = [&](const Minute& m, size_t index) {
        std::printf("%6zu %7ld %12.1f %11.1f %8.1f\n", index + 1, m.levels, m.rssMean(), m.rssMax, m.heap);
        std::fflush(stdout);
    };
    while (Clock::now() < end) {
        const int level = static_cast<int>(played % levels) + 1;
        engine::Random::seed(seed++);
        engine.loadSceneNow("Level" + std::to_string(level));
        pilot = &Autopilot::board(engine.world(), level, false);
        pilotInput.setPilot(pilot);
        for (;;) {
            engine.tick();
            Autopilot* p = pilot.get();
            if (!p || p->outcome() != Autopilot::Outcome::Playing) {
                if (p && p->outcome() == Autopilot::Outcome::Won) ++won;
                break;
            }
        }
        ++played;
        // A level that ends after the last minute is counted in it.
        const auto index = std::min(
            static_cast<size_t>(std::chrono::duration_cast<std::chrono::minutes>(Clock::now() - start).count()),
            static_cast<size_t>(std::ceil(minutes)) - 1);
        while (byMinute.size() <= index) {
            if (!byMinute.empty()) report(byMinute.back(), byMinute.size() - 1);
            byMinute.emplace_back();
        }
        Minute& m = byMinute.back();
        const double rss = residentMegabytes();
        ++m.levels;
        m.rssSum += rss;
        m.rssMax = std::max(m.rssMax, rss);
        m.heap = heapMegabytes();
    }
    if (!byMinute.empty()) report(byMinute.back(), byMinute.size() - 1);
    // The first minute warms up (the level files, the fonts, the pools), so
    // early and late are the second and the last third of the rest.
    const size_t n = byMinute.size();
    if (n >= 4) {
        const size_t third = std::max<size_t>(1, (n - 1) / 3);
        auto mean = [&](size_t from, size_t to, double Minute::*field) {
            double sum = 0.0;
            for (size_t i = from; i < to; ++i) sum += field == &Minute::rssSum ? byMinute[i].rssMean() : byMinute[i].*field;
            return sum / static_cast<double>(to - from);
        };
        std::printf("minutes 2-%zu: RSS mean %.1f MB, heap %.1f MB; minutes %zu-%zu: RSS mean %.1f MB, heap %.1f MB\n",
                    1 + third, mean(1, 1 + third, &Minute::rssSum), mean(1, 1 + third, &Minute::heap), n - third + 1, n,
                    mean(n - third, n, &Minute::rssSum), mean(n - third, n, &Minute::heap));
    }
    std::printf("%ld levels played, %ld won, RSS at the end %.1f MB\n", played, won, residentMegabytes());
    std::fflush(stdout);
    // KELVADRA_SOAK_NO_TEARDOWN=1 leaves everything standing at the end, so
    // that a heap profiler reports what the run still held as if leaked.
    if (const char* keep = std::getenv("KELVADRA_SOAK_NO_TEARDOWN"); keep && *keep == '1') std::_Exit(0);
    engine::Log::removeSink(sink);
    std::fclose(nowhere);
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return 0;
}
