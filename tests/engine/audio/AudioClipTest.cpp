// Reading WAV files into clips, and finding clips by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <numbers>
#include <optional>
#include <stdexcept>

#include "engine/audio/AudioClipLibrary.h"
#include "tools/soundgen/ImaAdpcmEncoder.h"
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
    int blockAlign = -1;       // -1: channels × bits / 8
    std::optional<uint16_t> samplesPerBlock;  // ADPCM: given after an extra-size field of 2
    std::optional<uint32_t> fact;             // a fact chunk's count of sample frames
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
        const uint16_t align = static_cast<uint16_t>(blockAlign >= 0 ? blockAlign : channels * bits / 8);
        put32(fmt, frequency * align);
        put16(fmt, align);
        put16(fmt, bits);
        if (samplesPerBlock) {
            put16(fmt, 2);
            put16(fmt, *samplesPerBlock);
        }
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
        if (fact) {
            Bytes count;
            put32(count, *fact);
            putChunk(body, "fact", count);
        }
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
             BadCase{"Microsoft ADPCM", [](Wav& w) { w.code = 2; }, "format code 2; only PCM, float and IMA ADPCM"},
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

// An IMA ADPCM block's channel header: its first sample and step index.
Bytes adpcmHeader(int16_t first, uint8_t stepIndex) {
    Bytes b;
    put16(b, static_cast<uint16_t>(first));
    b.push_back(stepIndex);
    b.push_back(0);
    return b;
}

Wav adpcm(uint16_t channels, int blockAlign, std::initializer_list<Bytes> parts) {
    Wav w;
    w.code = 0x11;
    w.bits = 4;
    w.channels = channels;
    w.blockAlign = blockAlign;
    for (const Bytes& part : parts) w.data.insert(w.data.end(), part.begin(), part.end());
    return w;
}

std::vector<float> fullScale(std::initializer_list<int> values) {
    std::vector<float> out;
    for (int v : values) out.push_back(static_cast<float>(v) / 32768.0f);
    return out;
}

// Blocks worked by hand from the step table: each nibble moves the sample by
// step/8 plus step, step/2 and step/4 for its three size bits, its top bit
// the sign, and moves the step index by -1 (sizes 0 to 3) or +2, +4, +6, +8.
TEST(AudioClipTest, DecodesImaAdpcmBlocksNibbleByNibble) {
    ScratchFolder folder;
    // Step 19 at index 10: nibble 7 adds 2 + 19 + 9 + 4 = 34, the low nibble first.
    const Bytes climb = {0x97, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    Wav mono = adpcm(1, 12, {adpcmHeader(100, 10), climb,
                             // A last block of half the size; the step index stops at 0.
                             adpcmHeader(-5, 1), {0x88, 0x00, 0x00, 0x00}});
    // The step index stops at 88 and the sample at full scale; the fact
    // chunk leaves out the padding after frame 13.
    Wav railed = adpcm(1, 8, {adpcmHeader(100, 10), {0x97, 0x08, 0x00, 0x00}, adpcmHeader(32700, 88),
                              {0xF7, 0x00, 0x00, 0x00}});
    railed.samplesPerBlock = 9;
    railed.fact = 13;
    // Stereo blocks take turns of 4 bytes (8 samples) a channel after both headers.
    const Bytes up(4, 0x11), down(4, 0x99);
    Wav stereo = adpcm(2, 24, {adpcmHeader(0, 0), adpcmHeader(0, 0), up, down, up, up});
    std::vector<float> turns;
    for (int k = 0; k <= 16; ++k) {
        turns.push_back(static_cast<float>(k) / 32768.0f);
        turns.push_back(static_cast<float>(k <= 8 ? -k : k - 16) / 32768.0f);
    }

    for (const GoodCase& c : {
             GoodCase{"mono, a short last block", mono,
                      fullScale({100, 134, 119, 115, 119, 122, 125, 128, 130, 132, 134, 136, 138, 139, 140, 141, 142,
                                 -5, -6, -6, -6, -6, -6, -6, -6, -6})},
             GoodCase{"full scale, trimmed to its fact chunk", railed,
                      fullScale({100, 134, 119, 115, 119, 122, 125, 128, 130, 32700, 32767, -28669, -24574})},
             GoodCase{"stereo turns", stereo, turns},
         }) {
        SCOPED_TRACE(c.what);
        auto clip = AudioClip::load(write(folder.path() / "coded.wav", c.wav.bytes()));
        EXPECT_EQ(clip->channels(), c.wav.channels);
        EXPECT_EQ(clip->frequency(), 22050);
        EXPECT_EQ(clip->samples(), c.samples);
    }
}

// A known signal through the sound tool's encoder and back: 4 bits a sample
// keep it within a small error of the 16-bit original.
TEST(AudioClipTest, ImaAdpcmFromTheSoundToolComesBackCloseToTheOriginal) {
    ScratchFolder folder;
    struct Case {
        const char* what;
        int channels, rate;
        size_t frames;  // not a whole number of blocks: the last is padded, then trimmed
        double errorDb;  // the coding error's level under the sound's
    };
    // The attack costs a few samples' error while the step climbs to it; in
    // the short case it is a good part of the sound.
    for (const Case& c : {Case{"mono", 1, 22050, 10000, -30.0}, Case{"stereo", 2, 16000, 7777, -30.0},
                          Case{"one short block", 2, 11025, 300, -20.0}}) {
        SCOPED_TRACE(c.what);
        // A chord with a swell, and halfway a struck tone that starts at full
        // strength: tones the step must follow and an attack it must catch.
        // The right side plays another chord.
        std::vector<int16_t> original;
        for (size_t i = 0; i < c.frames; ++i) {
            const double t = static_cast<double>(i) / c.rate;
            const double struck = t - static_cast<double>(c.frames / 2) / c.rate;
            for (int side = 0; side < c.channels; ++side) {
                const double f = side == 0 ? 440.0 : 523.25;
                double v = 0.4 * std::sin(2 * std::numbers::pi * f * t) * (0.5 + 0.5 * std::sin(7.0 * t)) +
                           0.15 * std::sin(2 * std::numbers::pi * 3.1 * f * t);
                if (struck >= 0.0) v += 0.4 * std::cos(2 * std::numbers::pi * 1500.0 * struck) * std::exp(-struck * 40.0);
                original.push_back(static_cast<int16_t>(std::lround(v * 32767.0)));
            }
        }
        const Bytes file = soundgen::ImaAdpcmEncoder::wavFile(original, c.channels, c.rate);
        if (c.frames > 5000) {
            EXPECT_LT(file.size(), original.size() * 2 * 0.27) << "about a quarter of 16-bit";
        }
        auto clip = AudioClip::load(write(folder.path() / "tone.wav", file));
        ASSERT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.rate);
        ASSERT_EQ(clip->frames(), c.frames);
        double signal = 0.0, error = 0.0, worst = 0.0;
        const std::vector<int16_t> expected = soundgen::ImaAdpcmEncoder::decodedAs(original, c.channels, c.rate);
        for (size_t i = 0; i < original.size(); ++i) {
            const double x = original[i] / 32768.0, y = clip->samples()[i];
            signal += x * x;
            error += (y - x) * (y - x);
            worst = std::max(worst, std::abs(y - x));
            ASSERT_EQ(y, expected[i] / 32768.0f) << "the game hears what the tool measured, at " << i;
        }
        EXPECT_LT(10.0 * std::log10(error / signal), c.errorDb);
        EXPECT_LT(worst, 0.2) << "no sample far off, even on the attack";
    }
}

TEST(AudioClipTest, AMalformedImaAdpcmFileIsRefusedWithWhatIsWrong) {
    ScratchFolder folder;
    const auto file = folder.path() / "coded.wav";
    const Bytes body = {0x12, 0x34, 0x56, 0x78};
    for (const BadCase& c : {
             BadCase{"a block with room for its header only",
                     [&](Wav& w) { w = adpcm(1, 4, {adpcmHeader(0, 0)}); },
                     "ADPCM block size of 4 bytes cannot hold 1 block headers"},
             BadCase{"a stereo block of half a turn", [&](Wav& w) { w = adpcm(2, 12, {adpcmHeader(0, 0), adpcmHeader(0, 0), body}); },
                     "ADPCM block size of 12 bytes"},
             BadCase{"a step index past the table",
                     [&](Wav& w) { w = adpcm(1, 8, {adpcmHeader(0, 3), body, adpcmHeader(0, 89), body}); },
                     "ADPCM block 1 starts channel 0 at step index 89; the largest is 88"},
             BadCase{"8-bit", [&](Wav& w) { w = adpcm(1, 8, {adpcmHeader(0, 0), body}); w.bits = 8; },
                     "8-bit IMA ADPCM samples"},
             BadCase{"its samples a block disagree",
                     [&](Wav& w) { w = adpcm(1, 8, {adpcmHeader(0, 0), body}); w.samplesPerBlock = 505; },
                     "says 505 samples a block, but blocks of 8 bytes hold 9"},
             BadCase{"cut inside the data chunk",
                     [&](Wav& w) { w = adpcm(1, 8, {adpcmHeader(0, 0), body}); w.cutTail = 2; },
                     "the file is truncated"},
             BadCase{"a last block cut inside its header",
                     [&](Wav& w) { w = adpcm(2, 16, {adpcmHeader(0, 0), adpcmHeader(0, 0), body, body, {1, 2}}); },
                     "its last ADPCM block is cut short (2 bytes, less than its 8 bytes of header)"},
             BadCase{"more frames counted than held",
                     [&](Wav& w) { w = adpcm(1, 8, {adpcmHeader(0, 0), body}); w.fact = 10; },
                     "its fact chunk counts 10 sample frames, but its ADPCM blocks hold 9"},
             BadCase{"no blocks", [&](Wav& w) { w = adpcm(1, 8, {}); }, "it holds no sound"},
         }) {
        SCOPED_TRACE(c.what);
        Wav wav;
        c.spoil(wav);
        write(file, wav.bytes());
        const std::string error = loadError(file);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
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
        // Shipped as 4-bit IMA ADPCM, a quarter of the size of 16-bit: the
        // sound tool writes the fmt chunk first, its format code at byte 20.
        std::ifstream file(library.directory() / (std::string(name) + ".wav"), std::ios::binary);
        uint8_t head[22] = {};
        file.read(reinterpret_cast<char*>(head), sizeof head);
        EXPECT_EQ(head[20] | (head[21] << 8), 0x11);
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
            // Nor does it carry a steady offset, which would step in and out
            // with the loop and only eat headroom while it plays.
            double sum = 0.0;
            for (size_t i = 0; i < frames; ++i) sum += s[i * ch + c];
            EXPECT_LT(std::abs(sum / static_cast<double>(frames)), 0.003) << "channel " << c;
        }
    }
}

}  // namespace
}  // namespace engine::test
