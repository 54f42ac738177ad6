// The sound device's mixing cost: what the audio callback spends on one
// buffer with many voices playing at once.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/audio/VoiceMixer.h"

namespace {

// One 512-frame buffer at 44.1 kHz (about 11.6 ms of sound) with N looping
// voices of the game's own clips at assorted pitches.
void BM_MixVoices(benchmark::State& state) {
    engine::AudioClipLibrary clips(engine::AudioClipLibrary::defaultDirectory());
    const char* names[] = {"machinegun", "music_level", "bubbles", "blast"};
    std::vector<std::shared_ptr<const engine::AudioClip>> loaded;
    for (const char* n : names) loaded.push_back(clips.get(n));
    engine::VoiceMixer mixer(44100, 64);
    const auto voices = state.range(0);
    for (long i = 0; i < voices; ++i) {
        engine::VoiceMixer::Command start;
        start.kind = engine::VoiceMixer::Command::Kind::Start;
        start.state.id = static_cast<engine::VoiceId>(i + 1);
        start.state.gainLeft = 0.2f;
        start.state.gainRight = 0.2f;
        start.state.pitch = 0.9f + 0.01f * static_cast<float>(i % 30);
        start.state.loop = true;
        start.clip = loaded[static_cast<size_t>(i) % loaded.size()].get();
        mixer.apply(start);
    }
    std::vector<float> buffer(512 * 2);
    for (auto _ : state) {
        mixer.mix(buffer.data(), 512);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * voices * 512);
}
BENCHMARK(BM_MixVoices)->Arg(16)->Arg(64);

// The master bus's limiter alone on one 512-frame buffer at 44.1 kHz, fed a
// sum loud enough (peaks of 1.6) that it is turning the gain down throughout.
void BM_PeakLimiter(benchmark::State& state) {
    engine::PeakLimiter limiter(44100);
    std::vector<float> loud(512 * 2);
    for (size_t i = 0; i < loud.size(); ++i)
        loud[i] = 1.6f * std::sin(0.031f * static_cast<float>(i)) * ((i / 64) % 2 ? 1.0f : 0.4f);
    std::vector<float> buffer(loud.size());
    for (auto _ : state) {
        std::copy(loud.begin(), loud.end(), buffer.begin());
        limiter.process(buffer.data(), 512);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_PeakLimiter);

}  // namespace
