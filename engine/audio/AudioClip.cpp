#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/io/AssetFile.h"

namespace engine {

namespace {

constexpr int kMinimumFrequency = 1000;
constexpr int kMaximumFrequency = 192000;

// Format codes of the WAV "fmt " chunk.
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t readU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t readU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

struct Format {
    uint16_t code = 0;
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    int bits = 0;
};

// Thrown inside the decoder; load() adds the file name.
struct BadWav : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Format parseFormat(const uint8_t* body, uint32_t size) {
    if (size < 16) throw BadWav("its fmt chunk is too short (" + std::to_string(size) + " bytes)");
    Format f;
    f.code = readU16(body);
    f.channels = readU16(body + 2);
    uint32_t frequency = readU32(body + 4);
    f.blockAlign = readU16(body + 12);
    f.bits = readU16(body + 14);
    // An extensible header names the real format in the first two bytes of its sub-format GUID.
    if (f.code == kFormatExtensible) {
        if (size < 40) throw BadWav("its extensible fmt chunk is too short (" + std::to_string(size) + " bytes)");
        f.code = readU16(body + 24);
    }
    if (f.code != kFormatPcm && f.code != kFormatFloat)
        throw BadWav("it uses format code " + std::to_string(f.code) + "; only PCM and float WAV files are supported");
    if (f.channels != 1 && f.channels != 2)
        throw BadWav("it has " + std::to_string(f.channels) + " channels; only mono and stereo are supported");
    if (frequency < kMinimumFrequency || frequency > kMaximumFrequency)
        throw BadWav("its sample rate of " + std::to_string(frequency) + " Hz is outside " +
                     std::to_string(kMinimumFrequency) + " to " + std::to_string(kMaximumFrequency) + " Hz");
    f.frequency = static_cast<int>(frequency);
    bool pcmBits = f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32;
    bool floatBits = f.bits == 32 || f.bits == 64;
    if ((f.code == kFormatPcm && !pcmBits) || (f.code == kFormatFloat && !floatBits))
        throw BadWav("it has " + std::to_string(f.bits) + "-bit " + (f.code == kFormatPcm ? "PCM" : "float") +
                     " samples, which are not supported");
    if (f.blockAlign != f.channels * f.bits / 8)
        throw BadWav("its block size of " + std::to_string(f.blockAlign) + " bytes does not match " +
                     std::to_string(f.channels) + " channels of " + std::to_string(f.bits) + " bits");
    return f;
}

float decodeSample(const uint8_t* p, const Format& f) {
    if (f.code == kFormatFloat) {
        if (f.bits == 32) {
            float v;
            std::memcpy(&v, p, sizeof v);
            return v;
        }
        double v;
        std::memcpy(&v, p, sizeof v);
        return static_cast<float>(v);
    }
    switch (f.bits) {
        case 8:  // 8-bit WAV samples are unsigned, centred on 128.
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<int16_t>(readU16(p)) / 32768.0f;
        case 24: {
            int32_t v = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24)) >> 8;
            return static_cast<float>(v) / 8388608.0f;
        }
        default:
            return static_cast<float>(static_cast<int32_t>(readU32(p)) / 2147483648.0);
    }
}

struct Decoded {
    Format format;
    std::vector<float> samples;
};

Decoded decodeWav(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw BadWav("it is not a WAV file (no RIFF/WAVE header)");
    std::optional<Format> format;
    const uint8_t* data = nullptr;
    uint32_t dataSize = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string_view id(reinterpret_cast<const char*>(bytes.data() + at), 4);
        uint32_t size = readU32(bytes.data() + at + 4);
        const uint8_t* body = bytes.data() + at + 8;
        size_t left = bytes.size() - at - 8;
        if (size > left) {
            if (id == "data") throw BadWav("its data chunk is cut short (the file is truncated)");
            throw BadWav("its '" + std::string(id) + "' chunk runs past the end of the file");
        }
        if (id == "fmt ") {
            format = parseFormat(body, size);
        } else if (id == "data") {
            data = body;
            dataSize = size;
        }
        // Chunks are padded to an even length.
        at += 8 + static_cast<size_t>(size) + (size & 1u);
    }
    if (!format) throw BadWav("it has no fmt chunk");
    if (!data) throw BadWav("it has no data chunk");
    size_t frames = dataSize / format->blockAlign;
    if (frames == 0) throw BadWav("it holds no sound (its data chunk is empty)");

    Decoded out{*format, {}};
    size_t count = frames * format->channels;
    out.samples.resize(count);
    size_t width = format->bits / 8;
    for (size_t i = 0; i < count; ++i) out.samples[i] = decodeSample(data + i * width, *format);
    return out;
}

}  // namespace

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : name_(std::move(name)), frequency_(frequency), channels_(channels), samples_(std::move(samples)) {
    if (frequency < kMinimumFrequency || frequency > kMaximumFrequency)
        throw std::invalid_argument("AudioClip '" + name_ + "': frequency " + std::to_string(frequency) +
                                    " Hz is out of range");
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("AudioClip '" + name_ + "': " + std::to_string(channels) +
                                    " channels; a clip is mono or stereo");
    if (samples_.size() % static_cast<size_t>(channels) != 0)
        throw std::invalid_argument("AudioClip '" + name_ + "': the sample count is not a whole number of frames");
    frames_ = samples_.size() / static_cast<size_t>(channels);
}

std::shared_ptr<const AudioClip> AudioClip::load(const std::filesystem::path& file) {
    auto fail = [&](const std::string& why) {
        return std::runtime_error("Sound file '" + file.string() + "' cannot be loaded: " + why);
    };
    std::vector<uint8_t> bytes;
    try {
        bytes = AssetFile::read(file);
    } catch (const AssetFileError& e) {
        throw fail("the file " + e.problem());
    }
    try {
        Decoded decoded = decodeWav(bytes);
        return std::make_shared<const AudioClip>(file.stem().string(), decoded.format.frequency,
                                                 decoded.format.channels, std::move(decoded.samples));
    } catch (const BadWav& e) {
        throw fail(e.what());
    }
}

}  // namespace engine
