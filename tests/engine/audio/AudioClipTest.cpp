// Reading WAV files into clips, and finding clips by name.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "engine/audio/AudioClipLibrary.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/engine/core/Recorder.h"

namespace engine::test {
namespace {

using Bytes = std::vector<uint8_t>;

void put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void putChunk(Bytes& b, const char* id, const Bytes& body) {
    b.insert(b.end(), id, id + 4);
    put32(b, static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1) b.push_back(0);
}

// The parts of a WAV file, each of which a case may spoil.
struct Wav {
    uint16_t code = 1;
    uint16_t channels = 1;
    uint32_t frequency = 22050;
    uint16_t bits = 16;
    bool extensible = false;
    bool dataFirst = false;    // data chunk before the fmt chunk
    bool withFmt = true;
    bool withData = true;
    Bytes data;
    Bytes extraChunk;          // an odd-sized "LIST" chunk, to check padding
    long cutTail = 0;          // bytes chopped off the end

    Bytes bytes() const {
        Bytes fmt;
        put16(fmt, extensible ? 0xFFFE : code);
        put16(fmt, channels);
        put32(fmt, frequency);
        put32(fmt, frequency * channels * bits / 8);
        put16(fmt, static_cast<uint16_t>(channels * bits / 8));
        put16(fmt, bits);
        if (extensible) {
            put16(fmt, 22);
            put16(fmt, bits);
            put32(fmt, channels == 2 ? 3 : 4);
            put16(fmt, code);  // the sub-format GUID begins with the format code
            const uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                      0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
            fmt.insert(fmt.end(), rest, rest + 14);
        }
        Bytes body = {'W', 'A', 'V', 'E'};
        if (!extraChunk.empty()) putChunk(body, "LIST", extraChunk);
        if (dataFirst && withData) putChunk(body, "data", data);
        if (withFmt) putChunk(body, "fmt ", fmt);
        if (!dataFirst && withData) putChunk(body, "data", data);
        Bytes file = {'R', 'I', 'F', 'F'};
        put32(file, static_cast<uint32_t>(body.size()));
        file.insert(file.end(), body.begin(), body.end());
        file.resize(file.size() - static_cast<size_t>(cutTail));
        return file;
    }
};

std::filesystem::path write(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

Bytes floats(std::initializer_list<float> values) {
    Bytes b;
    for (float v : values) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        put32(b, u);
    }
    return b;
}

struct GoodCase {
    const char* what;
    Wav wav;
    std::vector<float> samples;
};

TEST(AudioClipTest, LoadsEveryCommonWavLayoutAsFloatSamples) {
    ScratchFolder folder;
    Wav pcm8;
    pcm8.bits = 8;
    pcm8.data = {0, 128, 255};
    Wav stereo16;
    stereo16.channels = 2;
    stereo16.frequency = 44100;
    stereo16.data = {0x00, 0x80, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x40};
    Wav pcm24;
    pcm24.bits = 24;
    pcm24.frequency = 48000;
    pcm24.data = {0x00, 0x00, 0x80, 0x00, 0x00, 0x40, 0xFF, 0xFF, 0xFF};
    Wav pcm32;
    pcm32.bits = 32;
    pcm32.data = {0x00, 0x00, 0x00, 0x40};
    Wav float32;
    float32.code = 3;
    float32.bits = 32;
    float32.data = floats({0.25f, -0.75f});
    Wav extensible = stereo16;
    extensible.extensible = true;
    Wav oddChunkAndDataFirst;
    oddChunkAndDataFirst.extraChunk = {'a', 'b', 'c'};
    oddChunkAndDataFirst.dataFirst = true;
    oddChunkAndDataFirst.data = {0x00, 0xC0};

    for (const GoodCase& c : {
             GoodCase{"8-bit mono", pcm8, {-1.0f, 0.0f, 127.0f / 128.0f}},
             GoodCase{"16-bit stereo", stereo16, {-1.0f, 32767.0f / 32768.0f, 0.0f, 0.5f}},
             GoodCase{"24-bit mono", pcm24, {-1.0f, 0.5f, -1.0f / 8388608.0f}},
             GoodCase{"32-bit PCM", pcm32, {0.5f}},
             GoodCase{"32-bit float", float32, {0.25f, -0.75f}},
             GoodCase{"extensible header", extensible, {-1.0f, 32767.0f / 32768.0f, 0.0f, 0.5f}},
             GoodCase{"odd-sized chunk, data before fmt", oddChunkAndDataFirst, {-0.5f}},
         }) {
        SCOPED_TRACE(c.what);
        auto clip = AudioClip::load(write(folder.path() / "sample.wav", c.wav.bytes()));
        EXPECT_EQ(clip->name(), "sample");
        EXPECT_EQ(clip->channels(), c.wav.channels);
        EXPECT_EQ(clip->frequency(), static_cast<int>(c.wav.frequency));
        EXPECT_EQ(clip->frames(), c.samples.size() / c.wav.channels);
        EXPECT_DOUBLE_EQ(clip->length(), static_cast<double>(clip->frames()) / c.wav.frequency);
        EXPECT_EQ(clip->samples(), c.samples);
    }
}

// The message a failed load gives, or "loaded" when it did not fail.
std::string loadError(const std::filesystem::path& file) {
    try {
        AudioClip::load(file);
        return "loaded";
    } catch (const std::runtime_error& e) {
        return e.what();
    }
}

struct BadCase {
    const char* what;
    std::function<void(Wav&)> spoil;
    const char* reason;
};

TEST(AudioClipTest, ABadFileIsRefusedWithAnErrorNamingItAndWhatIsWrong) {
    ScratchFolder folder;
    const auto file = folder.path() / "broken.wav";
    const std::string prefix = "Sound file '" + file.string() + "' cannot be loaded: ";
    for (const BadCase& c : {
             BadCase{"no fmt", [](Wav& w) { w.withFmt = false; }, "it has no fmt chunk"},
             BadCase{"no data", [](Wav& w) { w.withData = false; }, "it has no data chunk"},
             BadCase{"empty data", [](Wav& w) { w.data.clear(); }, "it holds no sound"},
             BadCase{"ADPCM", [](Wav& w) { w.code = 2; }, "format code 2; only PCM and float"},
             BadCase{"three channels", [](Wav& w) { w.channels = 3; w.data.resize(6); }, "3 channels"},
             BadCase{"12-bit", [](Wav& w) { w.bits = 12; }, "12-bit PCM samples"},
             BadCase{"16-bit float", [](Wav& w) { w.code = 3; }, "16-bit float samples"},
             BadCase{"low rate", [](Wav& w) { w.frequency = 500; }, "sample rate of 500 Hz"},
             BadCase{"truncated", [](Wav& w) { w.cutTail = 3; }, "the file is truncated"},
         }) {
        SCOPED_TRACE(c.what);
        Wav wav;
        wav.data = {1, 2, 3, 4};
        c.spoil(wav);
        write(file, wav.bytes());
        std::string error = loadError(file);
        EXPECT_TRUE(error.starts_with(prefix)) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }

    write(file, Bytes{'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(loadError(file), prefix + "it is not a WAV file (no RIFF/WAVE header)");
    const auto absent = folder.path() / "absent.wav";
    EXPECT_EQ(loadError(absent), "Sound file '" + absent.string() + "' cannot be loaded: the file does not exist");
}

TEST(AudioClipLibraryTest, FindsClipsByNameLoadsEachOnceAndReportsAMissingOneOnce) {
    ScratchFolder folder;
    Wav wav;
    wav.data = {0x00, 0x40, 0x00, 0xC0};
    write(folder.path() / "click.wav", wav.bytes());
    AudioClipLibrary library(folder.path());
    testing_support::LogCapture log;

    auto click = library.get("click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->frames(), 2u);
    EXPECT_EQ(library.get("click"), click);

    EXPECT_EQ(library.get("missing"), nullptr);
    EXPECT_EQ(library.get("missing"), nullptr);
    const std::string missingFile = (folder.path() / "missing.wav").string();
    EXPECT_EQ(log->count("Sound file '" + missingFile + "' cannot be loaded: the file does not exist"), 1u);

    EXPECT_EQ(library.get("../click"), nullptr);
    EXPECT_TRUE(log->contains(LogLevel::Error, "a clip name is a file name without folders"));

    library.add(toneClip("missing", 0.1));
    EXPECT_TRUE(library.get("missing"));
}

TEST(AudioClipLibraryTest, TheDefaultFolderHoldsEveryClipTheGameNeeds) {
    AudioClipLibrary library;
    testing_support::LogCapture log;
    for (const char* name : {"click", "tick", "blast", "machinegun", "fire", "impact", "win", "fail", "dive", "dive2",
                             "bubbles", "missile", "airstrike", "music_menu", "music_level", "music_garage", "sonar",
                             "coin", "engine", "ambience"}) {
        SCOPED_TRACE(name);
        auto clip = library.get(name);
        ASSERT_TRUE(clip) << library.directory();
        const std::string_view n(name);
        const bool stereo = n.starts_with("music_") || n == "win" || n == "fail" || n == "ambience";
        // Music, jingles and the sea are stereo; effects are mono, to be placed by their source.
        EXPECT_EQ(clip->channels(), stereo ? 2 : 1);
        // Long music and low beds are kept at lower rates to stay small, never below 11 kHz.
        EXPECT_GE(clip->frequency(), 11025);
        EXPECT_LE(clip->frequency(), 22050);
        float peak = 0.0f;
        for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
        // Heard, and not flattened against full scale.
        EXPECT_GT(peak, 0.2f);
        EXPECT_LT(peak, 0.999f);
    }
    EXPECT_TRUE(log->lines().empty());
}

TEST(AudioClipLibraryTest, EachMusicIsALongStereoLoopWithoutASeam) {
    AudioClipLibrary library;
    for (const char* name : {"music_menu", "music_level", "music_garage"}) {
        SCOPED_TRACE(name);
        auto music = library.get(name);
        ASSERT_TRUE(music);
        ASSERT_EQ(music->channels(), 2);
        EXPECT_GE(music->length(), 30.0) << "long enough not to wear thin on a screen or in a level";
        double difference = 0.0, level = 0.0;
        float steepest = 0.0f;
        const size_t n = music->frames();
        for (size_t i = 0; i < n; ++i) {
            float l = music->sample(i, 0), r = music->sample(i, 1);
            difference += std::abs(l - r);
            level += std::abs(l) + std::abs(r);
            if (i > 0) steepest = std::max(steepest, std::abs(l - music->sample(i - 1, 0)));
        }
        EXPECT_GT(difference / level, 0.05) << "the two sides differ: it is not mono in two channels";
        // Going round from the last frame to the first is no bigger a step than
        // the music takes anywhere else: no click at the loop point.
        for (int channel : {0, 1})
            EXPECT_LT(std::abs(music->sample(0, channel) - music->sample(n - 1, channel)), 0.25f * steepest) << channel;
    }
}

TEST(AudioClipLibraryTest, TheCountdownTickIsAKnockAndSilenceToOneSecond) {
    // The countdown plays it again as soon as it ends: its length is the beat.
    AudioClipLibrary library;
    auto tick = library.get("tick");
    ASSERT_TRUE(tick);
    EXPECT_DOUBLE_EQ(tick->length(), 1.0);
    float head = 0.0f, tail = 0.0f;
    for (size_t i = 0; i < tick->frames(); ++i) {
        float& part = i < tick->frames() / 5 ? head : tail;
        part = std::max(part, std::abs(tick->samples()[i]));
    }
    EXPECT_GT(head, 0.5f) << "a knock at the start";
    EXPECT_EQ(tail, 0.0f) << "then silence";
}


// A loop that comes round with a jump from its last sample to its first
// clicks every time round: the step over the seam must look like the clip's
// ordinary steps from one sample to the next, a few times their mean at most.
TEST(AudioClipLibraryTest, TheLoopingBedsComeRoundWithoutAStep) {
    AudioClipLibrary library;
    for (const char* name : {"engine", "ambience", "machinegun", "music_level"}) {
        SCOPED_TRACE(name);
        auto clip = library.get(name);
        ASSERT_TRUE(clip);
        const auto& s = clip->samples();
        const size_t ch = static_cast<size_t>(clip->channels());
        const size_t frames = s.size() / ch;
        ASSERT_GT(frames, 2u);
        for (size_t c = 0; c < ch; ++c) {
            double total = 0.0;
            for (size_t i = 1; i < frames; ++i) total += std::abs(s[i * ch + c] - s[(i - 1) * ch + c]);
            const double mean = total / static_cast<double>(frames - 1);
            EXPECT_LE(std::abs(s[c] - s[(frames - 1) * ch + c]), 4.0 * mean) << "channel " << c;
        }
    }
}

}  // namespace
}  // namespace engine::test
