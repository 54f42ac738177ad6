// What levels as data cost: reading and checking every shipped level file
// (done once when the program starts) and building one level from its plan
// (done at each scene load).

#include <benchmark/benchmark.h>

#include "content/common/ContentFolders.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelScenes.h"
#include "content/templates/LevelTemplates.h"
#include "engine/runtime/Engine.h"

namespace {

void BM_ReadShippedLevelFiles(benchmark::State& state) {
    engine::Engine engine;
    content::registerLevelTemplates(engine.templates());
    const content::LevelVocabulary vocabulary{&engine.templates(), &content::levelFields()};
    const auto folders = content::ContentFolders::search();
    for (auto _ : state) {
        for (int n : content::LevelFile::levelNumbers(folders))
            benchmark::DoNotOptimize(content::LevelFile::load(folders, n, vocabulary));
    }
}
BENCHMARK(BM_ReadShippedLevelFiles)->Unit(benchmark::kMillisecond);

void BM_BuildLevelOne(benchmark::State& state) {
    engine::Engine engine;
    content::registerLevelTemplates(engine.templates());
    const content::LevelPlan plan =
        content::LevelFile::load(content::ContentFolders::search(), 1, {&engine.templates(), &content::levelFields()});
    for (auto _ : state) {
        {
            auto scope = engine.world().construct();
            content::LevelFile::build(plan, engine.world(), engine.templates());
        }
        state.PauseTiming();
        engine.world().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildLevelOne)->Unit(benchmark::kMillisecond);

}  // namespace
