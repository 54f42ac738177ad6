// Low memory frees the clips nothing uses, through the engine's answer to the
// system, and keeps every clip a source holds, a voice plays or code built.

#include "engine/audio/AudioClipLibrary.h"

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/ScriptedInputBackend.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine {
namespace {

// A 16-bit mono WAV of `frames` quiet samples.
void writeWav(const std::filesystem::path& file, uint32_t frames) {
    // Binary mode matters: text mode on Windows would add a byte before every sample byte that
    // equals a newline.
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size counts what follows this field: 36 bytes of headers and two a sample, so 22050
    // frames give 44136.
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    // Format code 1 is PCM, followed by one channel, the sample rate, bytes a second, bytes a
    // frame and bits a sample.
    u16(1);
    u16(1);
    u32(22050);
    u32(22050 * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(frames * 2);
    for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>(i % 64));
}

class ClipRelease : public test::AudioFixture {
protected:
    void SetUp() override {
        Log::addSink(log);
        for (const char* name : {"held", "playing", "idle"}) writeWav(folder.path() / (std::string(name) + ".wav"), 22050);
        audio->clips().setDirectory(folder.path());
    }
    void TearDown() override { Log::removeSink(log); }

    test::ScratchFolder folder;
    // The log holds a share of the sink, so TearDown has to remove it or later tests would go on
    // writing to it.
    std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
};

TEST_F(ClipRelease, LowMemoryFreesOnlyTheClipsNothingUses) {
    AudioClipLibrary& clips = audio->clips();
    // "held" is a source's clip; "playing" only a voice has, as a one-shot.
    makeSource("Holder", clips.get("held")).playOneShot(clips.get("playing"));
    // Weak pointers watch the clips without counting as users, which would keep each of them from
    // being freed.
    std::weak_ptr<const AudioClip> idle = clips.get("idle");
    std::weak_ptr<const AudioClip> held = clips.get("held");
    std::weak_ptr<const AudioClip> playing = clips.get("playing");
    clips.add(test::toneClip("built", 0.5));
    ASSERT_FALSE(idle.expired());

    engine.setInputBackend(ScriptedInputBackend::fromString("0.05 app low-memory\n", "life.input"));
    engine.runFrames(6);
    EXPECT_TRUE(idle.expired()) << "no source holds it and no voice plays it";
    EXPECT_EQ(held.lock(), clips.get("held"));
    EXPECT_EQ(playing.lock(), clips.get("playing"));
    EXPECT_NE(clips.get("built"), nullptr) << "a clip made in code cannot be read again";
    // 22050 samples held as 4-byte floats are 88200 bytes, which rounds to 0.1 MB.
    EXPECT_TRUE(log->contains(LogLevel::Warning, "Low memory: freed 1 sound clip, 0.1 MB")) << log->lines().size();

    auto again = clips.get("idle");
    ASSERT_NE(again, nullptr) << "a freed clip is read again when next asked for";
    EXPECT_EQ(again->frames(), 22050u);
}

TEST_F(ClipRelease, WithNothingToFreeTheLogSaysSo) {
    // Clips are read when asked for, so "held" is the only one loaded, and this pointer keeps it
    // in use.
    auto kept = audio->clips().get("held");
    engine.setInputBackend(ScriptedInputBackend::fromString("0 app low-memory\n", "life.input"));
    engine.runFrames(2);
    EXPECT_TRUE(log->contains(LogLevel::Warning, "Low memory: no cache held anything that could be freed"));
}

}  // namespace
}  // namespace engine
