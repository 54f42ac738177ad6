#pragma once
// Shared by the audio tests: an engine on its fixed 1/60 s clock with the
// headless audio system registered, clips made in code, and a scratch folder.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/runtime/Engine.h"
#include "tests/engine/io/IoTestFolder.h"

namespace engine::test {

// A sine of `hz` at full scale, `seconds` long, mono.
inline std::shared_ptr<const AudioClip> toneClip(std::string name, double seconds, double hz = 440.0,
                                                 int frequency = 22050) {
    std::vector<float> samples(static_cast<size_t>(std::lround(seconds * frequency)));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / frequency));
    return std::make_shared<const AudioClip>(std::move(name), frequency, 1, std::move(samples));
}

class AudioFixture : public ::testing::Test {
protected:
    AudioFixture() {
        auto backend = std::make_unique<HeadlessAudioBackend>();
        recorder = backend.get();
        audio = std::make_unique<AudioSystem>(std::move(backend));
        engine.addModule(*audio);
    }

    AudioSource& makeSource(const std::string& objectName, std::shared_ptr<const AudioClip> clip) {
        GameObject& object = engine.world().createObject(objectName);
        auto& source = object.addComponent<AudioSource>();
        source.setClip(std::move(clip));
        return source;
    }

    // Frames of 1/60 s that make `seconds`.
    static long framesFor(double seconds) { return std::lround(seconds * 60.0); }

    Engine engine;
    HeadlessAudioBackend* recorder = nullptr;
    // Declared after the engine so it goes first; sources left in the world
    // then find no system and stop quietly.
    std::unique_ptr<AudioSystem> audio;
};

// A fresh folder under $KELVADRA_TEST_TMP (or the system temp folder), removed when done.
class ScratchFolder : public IoTestFolder {
public:
    ScratchFolder() : IoTestFolder("audio") {}
};

}  // namespace engine::test
