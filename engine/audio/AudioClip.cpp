/*
 * Turns the bytes of a WAV file into an immutable clip of interleaved float samples. Loading reads
 * the whole file, walks its chunks to find the format, the data and an optional frame count, and
 * then decodes either block by block (IMA ADPCM) or sample by sample (PCM and float). The format
 * is checked in full before any sample is decoded, and the decoders rely on that for their
 * divisions and strides. Problems inside the decoder travel as BadWav, which the loader rewrites
 * with the file's path.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/audio/ImaAdpcm.h"
#include "engine/io/AssetFile.h"

namespace engine {

namespace {

// Both the WAV parser and the AudioClip constructor test against these limits, so a rate that
// parses is also accepted by the constructor.
constexpr int kMinimumFrequency = 1000;
constexpr int kMaximumFrequency = 192000;

// Format codes of the WAV "fmt " chunk.
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatImaAdpcm = 0x11;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// WAV numbers are little-endian. Putting them together byte by byte works at any address and on
// any host: 44 AC gives 0xAC44, which is 44100.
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
    int samplesPerBlock = 0;  // ADPCM: sample frames in each whole block
};

// Thrown inside the decoder; load() adds the file name.
struct BadWav : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Accepts a format or throws. What it returns has 1 or 2 channels, a rate within the limits and a
// block size that is not zero, which the decoders divide by.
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
        // The sub-format GUID fills bytes 24 to 39, hence the 40. Its first two bytes then replace
        // the code and go through the same checks as a plain header's.
        if (size < 40) throw BadWav("its extensible fmt chunk is too short (" + std::to_string(size) + " bytes)");
        f.code = readU16(body + 24);
    }
    if (f.code != kFormatPcm && f.code != kFormatFloat && f.code != kFormatImaAdpcm)
        throw BadWav("it uses format code " + std::to_string(f.code) +
                     "; only PCM, float and IMA ADPCM WAV files are supported");
    if (f.channels != 1 && f.channels != 2)
        throw BadWav("it has " + std::to_string(f.channels) + " channels; only mono and stereo are supported");
    // The rate is still unsigned here, so a huge value fails the upper limit instead of turning
    // negative in the cast to int below.
    if (frequency < kMinimumFrequency || frequency > kMaximumFrequency)
        throw BadWav("its sample rate of " + std::to_string(frequency) + " Hz is outside " +
                     std::to_string(kMinimumFrequency) + " to " + std::to_string(kMaximumFrequency) + " Hz");
    f.frequency = static_cast<int>(frequency);
    if (f.code == kFormatImaAdpcm) {
        if (f.bits != 4) throw BadWav("it has " + std::to_string(f.bits) + "-bit IMA ADPCM samples; they are 4-bit");
        f.samplesPerBlock = ImaAdpcm::samplesPerBlock(f.blockAlign, f.channels);
        if (f.samplesPerBlock == 0)
            throw BadWav("its ADPCM block size of " + std::to_string(f.blockAlign) + " bytes cannot hold " +
                         std::to_string(f.channels) + " block headers of " + std::to_string(ImaAdpcm::kHeaderBytes) +
                         " bytes and whole groups of " + std::to_string(ImaAdpcm::kGroupBytes) +
                         " bytes per channel after them");
        // The count the file gives, after its extra-size field, must be the
        // one its block size makes; a file that disagrees was written wrong.
        if (size >= 20 && readU16(body + 16) >= 2) {
            // Read only when the chunk reaches byte 20 and its extra-size field covers these two
            // bytes; otherwise the computed count stands unchecked. A mono block of 256 bytes
            // makes 1 + 252 / 4 * 8 = 505.
            const int stated = readU16(body + 18);
            if (stated != f.samplesPerBlock)
                throw BadWav("it says " + std::to_string(stated) + " samples a block, but blocks of " +
                             std::to_string(f.blockAlign) + " bytes hold " + std::to_string(f.samplesPerBlock));
        }
        // ADPCM leaves early because the check below assumes whole bytes per sample, which 4-bit
        // samples do not have.
        return f;
    }
    bool pcmBits = f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32;
    bool floatBits = f.bits == 32 || f.bits == 64;
    if ((f.code == kFormatPcm && !pcmBits) || (f.code == kFormatFloat && !floatBits))
        throw BadWav("it has " + std::to_string(f.bits) + "-bit " + (f.code == kFormatPcm ? "PCM" : "float") +
                     " samples, which are not supported");
    // Samples must be packed with no spare bytes: 2 channels of 16 bits need exactly 4. This lets
    // decodeWav step through the data by bits / 8 from one sample to the next.
    if (f.blockAlign != f.channels * f.bits / 8)
        throw BadWav("its block size of " + std::to_string(f.blockAlign) + " bytes does not match " +
                     std::to_string(f.channels) + " channels of " + std::to_string(f.bits) + " bits");
    return f;
}

// Integer samples are divided by the size of their negative range, so the lowest value becomes
// exactly -1: 16-bit -32768 gives -1 and 32767 gives about 0.99997. Float samples pass through as
// stored, without clamping to that range.
float decodeSample(const uint8_t* p, const Format& f) {
    if (f.code == kFormatFloat) {
        if (f.bits == 32) {
            float v;
            // Copied rather than read through a cast pointer, because chunks are padded only to
            // even offsets and a sample may not be aligned for its type.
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
            // The three bytes go into the top of a 32-bit word, and the shift back down by 8
            // carries the sign along: FF FF FF becomes 0xFFFFFF00, then -1. Without the detour it
            // would read as 16777215.
            int32_t v = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24)) >> 8;
            return static_cast<float>(v) / 8388608.0f;
        }
        default:
            // The quotient is rounded to float at the end, so the very highest values come out as
            // exactly 1.
            return static_cast<float>(static_cast<int32_t>(readU32(p)) / 2147483648.0);
    }
}

struct Decoded {
    Format format;
    std::vector<float> samples;
};

// `frames` sample frames of an ADPCM block after its headers, into `out`.
// The turns go side by side for a stereo block: each channel's samples hang
// on the one before, so two channels decoded together keep the processor
// twice as busy.
template <size_t Channels>
void decodeTurns(ImaAdpcm::Channel (&state)[2], const uint8_t* turn, size_t frames, float* out) {
    // Bytes in one turn of all channels: 4 for mono, 8 for stereo, where bytes 0 to 3 are left and
    // 4 to 7 right. The states must already hold the block header's values, and each decoded
    // nibble moves them on, so the order of calls within a channel matters.
    constexpr size_t kRound = ImaAdpcm::kGroupBytes * Channels;
    for (; frames >= 8; frames -= 8, turn += kRound) {
        for (size_t i = 0; i < ImaAdpcm::kGroupBytes; ++i) {
            // One byte per channel yields two frames, the low nibble first and the high one after
            // it. Four such bytes make the 8 frames counted off by the outer loop.
            for (size_t c = 0; c < Channels; ++c)
                out[c] = static_cast<float>(state[c].decode(turn[c * ImaAdpcm::kGroupBytes + i] & 0x0Fu)) / 32768.0f;
            for (size_t c = 0; c < Channels; ++c)
                out[Channels + c] = static_cast<float>(state[c].decode(turn[c * ImaAdpcm::kGroupBytes + i] >> 4)) / 32768.0f;
            out += 2 * Channels;
        }
    }
    // The last frames of a block trimmed short.
    for (size_t k = 0; k < frames; ++k, out += Channels)
        for (size_t c = 0; c < Channels; ++c) {
            // Two frames share a byte. For k = 5 on the right channel this is byte 4 + 2 = 6, and
            // k being odd picks its high nibble.
            const uint8_t byte = turn[c * ImaAdpcm::kGroupBytes + k / 2];
            out[c] = static_cast<float>(state[c].decode(k % 2 == 0 ? byte & 0x0Fu : byte >> 4)) / 32768.0f;
        }
}

// IMA ADPCM data: blocks of blockAlign bytes, each opening with a header per
// channel (its first sample and step index), then the nibbles, low one first,
// in turns of 4 bytes per channel. The last block may be short. `stated`, the
// fact chunk's count of sample frames, trims what an encoder padded the last
// block with.
std::vector<float> decodeImaAdpcm(const uint8_t* data, size_t size, const Format& f, std::optional<uint32_t> stated) {
    const size_t channels = static_cast<size_t>(f.channels);
    const size_t block = static_cast<size_t>(f.blockAlign);
    const size_t headers = ImaAdpcm::kHeaderBytes * channels;
    const size_t round = ImaAdpcm::kGroupBytes * channels;  // 8 sample frames
    const size_t wholeBlocks = size / block;
    const size_t tail = size % block;
    // Refusing a tail shorter than its headers also keeps the unsigned subtraction below from
    // wrapping round to a huge count.
    if (tail != 0 && tail < headers)
        throw BadWav("its last ADPCM block is cut short (" + std::to_string(tail) + " bytes, less than its " +
                     std::to_string(headers) + " bytes of header)");
    // A short last block holds its header's sample and its whole turns; a few
    // bytes short of a turn are left out.
    const size_t tailFrames = tail != 0 ? 1 + (tail - headers) / round * 8 : 0;
    // For example, 600 bytes of mono data in 256-byte blocks are two whole blocks of 505 frames
    // and a tail of 88 bytes. The tail holds 1 + 84 / 4 * 8 = 169 frames, 1179 in total.
    size_t frames = wholeBlocks * static_cast<size_t>(f.samplesPerBlock) + tailFrames;
    if (stated) {
        // The fact count may shorten the sound but never lengthen it, so the loop below cannot run
        // past the data. A count of 0 leaves the result empty, which decodeWav then refuses.
        if (*stated > frames)
            throw BadWav("its fact chunk counts " + std::to_string(*stated) + " sample frames, but its ADPCM blocks hold " +
                         std::to_string(frames) + " (the data is cut short)");
        frames = *stated;
    }

    std::vector<float> out(frames * channels);
    size_t frame = 0;  // the first frame of the block being decoded
    // Runs until the wanted frames are filled, not until the blocks run out, so blocks beyond a
    // trimmed count are not looked at. Every pass yields at least the header's frame, so the loop
    // always advances.
    for (size_t b = 0; frame < frames; ++b) {
        const uint8_t* p = data + b * block;
        const size_t bytes = b < wholeBlocks ? block : tail;
        // The last block may be cut by the count. With 505 frames a block and 600 wanted, the
        // second block gives 95: one from its header and 94 from its turns, which are 11 full
        // turns and 6 odd frames.
        const size_t blockFrames = std::min(frames - frame, 1 + (bytes - headers) / round * 8);
        ImaAdpcm::Channel state[2];
        for (size_t c = 0; c < channels; ++c) {
            state[c].predictor = static_cast<int16_t>(readU16(p + c * ImaAdpcm::kHeaderBytes));
            state[c].stepIndex = p[c * ImaAdpcm::kHeaderBytes + 2];
            if (state[c].stepIndex > ImaAdpcm::kMaxStepIndex)
                throw BadWav("ADPCM block " + std::to_string(b) + " starts channel " + std::to_string(c) +
                             " at step index " + std::to_string(state[c].stepIndex) + "; the largest is " +
                             std::to_string(ImaAdpcm::kMaxStepIndex));
            // The header's predictor is itself the block's first frame. That is why the turns are
            // written one frame further on and asked for blockFrames - 1.
            out[frame * channels + c] = static_cast<float>(state[c].predictor) / 32768.0f;
        }
        float* o = out.data() + (frame + 1) * channels;
        const uint8_t* turns = p + headers;
        if (channels == 2)
            decodeTurns<2>(state, turns, blockFrames - 1, o);
        else
            decodeTurns<1>(state, turns, blockFrames - 1, o);
        frame += blockFrames;
    }
    return out;
}

Decoded decodeWav(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw BadWav("it is not a WAV file (no RIFF/WAVE header)");
    // The walk only notes where things are, and decoding waits until it ends. A fact or fmt chunk
    // may therefore come after the data; if a chunk is repeated, the last one counts.
    std::optional<Format> format;
    std::optional<uint32_t> factFrames;
    const uint8_t* data = nullptr;
    uint32_t dataSize = 0;
    size_t at = 12;
    // A chunk needs 8 bytes of id and size, so fewer bytes left at the end are ignored. The same
    // test ends the walk when the last odd-sized chunk lacks its padding byte.
    while (at + 8 <= bytes.size()) {
        std::string_view id(reinterpret_cast<const char*>(bytes.data() + at), 4);
        uint32_t size = readU32(bytes.data() + at + 4);
        const uint8_t* body = bytes.data() + at + 8;
        size_t left = bytes.size() - at - 8;
        // The size is compared with what is left before the body is touched, so parseFormat and
        // the decoders can trust the size they are given.
        if (size > left) {
            if (id == "data") throw BadWav("its data chunk is cut short (the file is truncated)");
            throw BadWav("its '" + std::string(id) + "' chunk runs past the end of the file");
        }
        if (id == "fmt ") {
            format = parseFormat(body, size);
        } else if (id == "data") {
            data = body;
            dataSize = size;
        } else if (id == "fact" && size >= 4) {
            factFrames = readU32(body);
        }
        // Chunks are padded to an even length.
        at += 8 + static_cast<size_t>(size) + (size & 1u);
    }
    if (!format) throw BadWav("it has no fmt chunk");
    if (!data) throw BadWav("it has no data chunk");
    Decoded out{*format, {}};
    if (format->code == kFormatImaAdpcm) {
        out.samples = decodeImaAdpcm(data, dataSize, *format, factFrames);
        if (out.samples.empty()) throw BadWav("it holds no sound (its data chunk is empty)");
        return out;
    }
    // Bytes short of a whole frame at the end are dropped: 1003 bytes in 4-byte frames give 250
    // frames. The fact count plays no part for PCM and float.
    size_t frames = dataSize / format->blockAlign;
    if (frames == 0) throw BadWav("it holds no sound (its data chunk is empty)");

    size_t count = frames * format->channels;
    out.samples.resize(count);
    size_t width = format->bits / 8;
    // Counts single samples, not frames; the file already interleaves its channels the way a clip
    // does.
    for (size_t i = 0; i < count; ++i) out.samples[i] = decodeSample(data + i * width, *format);
    return out;
}

}  // namespace

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : name_(std::move(name)), frequency_(frequency), channels_(channels), samples_(std::move(samples)) {
    // The messages use name_ because the name parameter has been moved from by now; likewise
    // samples_ is measured below, not samples.
    if (frequency < kMinimumFrequency || frequency > kMaximumFrequency)
        throw std::invalid_argument("AudioClip '" + name_ + "': frequency " + std::to_string(frequency) +
                                    " Hz is out of range");
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("AudioClip '" + name_ + "': " + std::to_string(channels) +
                                    " channels; a clip is mono or stereo");
    if (samples_.size() % static_cast<size_t>(channels) != 0)
        throw std::invalid_argument("AudioClip '" + name_ + "': the sample count is not a whole number of frames");
    // Set last, once the channel count is known to be 1 or 2 and so cannot make the division fail.
    frames_ = samples_.size() / static_cast<size_t>(channels);
}

// Read errors and decoding errors leave as one kind of std::runtime_error that names the file.
// Other exceptions, such as running out of memory, pass through unchanged.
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
