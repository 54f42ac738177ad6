// What the game spends before its first frame on reading sounds and
// preparing text: the clips loaded from disk, and a font's atlases at the
// sizes the level's HUD uses, planned only (as a headless run needs) or also
// drawn for the screen.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

namespace {

// Every WAV file of the game's sound folder, read and decoded.
void BM_LoadSoundClips(benchmark::State& state) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(engine::AudioClipLibrary::defaultDirectory()))
        if (entry.path().extension() == ".wav") files.push_back(entry.path());
    if (files.empty()) {
        state.SkipWithError("no sound files found");
        return;
    }
    std::uintmax_t bytes = 0;
    for (const auto& f : files) bytes += std::filesystem::file_size(f);
    for (auto _ : state) {
        for (const auto& f : files) benchmark::DoNotOptimize(engine::AudioClip::load(f));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_LoadSoundClips)->Unit(benchmark::kMillisecond);

// The font loaded, and the HUD's lines laid out at 32, 36 and 44 pixels: with
// Arg(0) nothing is drawn, with Arg(1) the atlases are read as a backend
// uploading them would.
void BM_FontAtlasesForTheHud(benchmark::State& state) {
    if (!std::filesystem::exists(engine::Font::kSystemFontPath)) {
        state.SkipWithError("no DejaVu Sans on this machine");
        return;
    }
    const bool drawn = state.range(0) != 0;
    const char* lines[] = {"02 : 30", "Bino", "Level complete", "Paused"};
    for (auto _ : state) {
        auto font = engine::Font::load(engine::Font::kSystemFontPath);
        for (float size : {32.0f, 36.0f, 44.0f}) {
            for (const char* line : lines) {
                engine::TextBlock block =
                    engine::TextLayout::layout(*font, line, {600, 100}, {size, engine::TextAnchor::MiddleCenter, true, 1});
                if (drawn) benchmark::DoNotOptimize(block.atlas->pixels().data());
            }
        }
    }
}
BENCHMARK(BM_FontAtlasesForTheHud)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
