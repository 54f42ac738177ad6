#include "tools/soundgen/ImaAdpcmEncoder.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/audio/ImaAdpcm.h"
#include "tools/soundgen/LittleEndian.h"

namespace soundgen {

namespace {

using engine::ImaAdpcm;


struct Layout {
    int channels;
    int blockAlign;
    int samplesPerBlock;
};

Layout layoutFor(const std::vector<int16_t>& samples, int channels, int rate, int blockAlign) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("IMA ADPCM: " + std::to_string(channels) + " channels; mono or stereo only");
    if (rate < 1000 || rate > 192000)
        throw std::invalid_argument("IMA ADPCM: a rate of " + std::to_string(rate) + " Hz is out of range");
    if (samples.empty() || samples.size() % static_cast<size_t>(channels) != 0)
        throw std::invalid_argument("IMA ADPCM: the samples are not a whole, non-zero number of frames");
    if (blockAlign == 0) blockAlign = ImaAdpcmEncoder::blockAlignFor(channels, rate);
    const int perBlock = ImaAdpcm::samplesPerBlock(blockAlign, channels);
    if (perBlock == 0)
        throw std::invalid_argument("IMA ADPCM: a block of " + std::to_string(blockAlign) +
                                    " bytes cannot hold the headers and whole turns of nibbles");
    return {channels, blockAlign, perBlock};
}

// How badly a decoded sample misses its target. A step that overshoots
// near full scale is held at the rail, which flattens the peak into a
// click: landing on the rail costs more than any miss inside it, unless the
// sound itself is there.
int64_t miss(int decoded, int target) {
    const int64_t d = decoded - target;
    const bool railed = (decoded == 32767 && target < 32767) || (decoded == -32768 && target > -32768);
    return d * d + (railed ? int64_t{1} << 40 : 0);
}

// The nibble for `target` whose sample, together with the best sample it
// then allows for `next`, lands nearest: looking one sample ahead keeps the
// step from being left too small before a rise or too large after it.
// Trying every nibble is cheap, and never worse than working the nibble out
// bit by bit from the difference.
unsigned bestNibble(ImaAdpcm::Channel& state, int target, int next) {
    unsigned best = 0;
    int64_t bestError = -1;
    ImaAdpcm::Channel bestState = state;
    for (unsigned nibble = 0; nibble < 16; ++nibble) {
        ImaAdpcm::Channel trial = state;
        const int64_t here = miss(trial.decode(nibble), target);
        if (bestError >= 0 && here >= bestError) continue;
        int64_t after = -1;
        for (unsigned following = 0; following < 16; ++following) {
            ImaAdpcm::Channel ahead = trial;
            const int64_t e = miss(ahead.decode(following), next);
            if (after < 0 || e < after) after = e;
        }
        if (bestError < 0 || here + after < bestError) best = nibble, bestError = here + after, bestState = trial;
    }
    state = bestState;
    return best;
}

// The step index a block's header should give: every header may choose its
// own, and a sound that starts loud (a knock, a shot) is smeared while the
// step climbs to it. Each index is tried on the block's opening samples,
// where the choice matters (the step adapts within a few dozen samples);
// the index carried on from the block before wins a tie.
template <class Sample>
int startingIndex(int carried, Sample sample) {
    constexpr size_t kOpening = 32;
    auto cost = [&](int index) {
        ImaAdpcm::Channel state{sample(0), index};
        int64_t total = 0;
        for (size_t k = 1; k <= kOpening; ++k) {
            const int target = sample(k);
            int64_t best = -1;
            ImaAdpcm::Channel bestState = state;
            for (unsigned nibble = 0; nibble < 16; ++nibble) {
                ImaAdpcm::Channel trial = state;
                const int64_t e = miss(trial.decode(nibble), target);
                if (best < 0 || e < best) best = e, bestState = trial;
            }
            state = bestState;
            total += best;
        }
        return total;
    };
    int chosen = carried;
    int64_t least = cost(carried);
    for (int index = 0; index <= ImaAdpcm::kMaxStepIndex; ++index) {
        const int64_t c = cost(index);
        if (c < least) chosen = index, least = c;
    }
    return chosen;
}

// The data chunk's bytes; `decoded` (when given) gets what they decode to,
// trimmed to the real frames.
std::vector<uint8_t> encode(const std::vector<int16_t>& samples, const Layout& l, std::vector<int16_t>* decoded) {
    const size_t ch = static_cast<size_t>(l.channels);
    const size_t frames = samples.size() / ch;
    const size_t perBlock = static_cast<size_t>(l.samplesPerBlock);
    const size_t blocks = (frames + perBlock - 1) / perBlock;
    const size_t headers = ImaAdpcm::kHeaderBytes * ch;
    const size_t round = ImaAdpcm::kGroupBytes * ch;
    // Past the end the last sample is held, so the padding costs the coder
    // nothing and decodes to no click.
    auto at = [&](size_t frame, size_t c) { return samples[std::min(frame, frames - 1) * ch + c]; };

    std::vector<uint8_t> data(blocks * static_cast<size_t>(l.blockAlign), 0);
    if (decoded) decoded->assign(samples.size(), 0);
    // The step index runs on from block to block unless another start suits
    // the block's opening better.
    std::vector<int> stepIndex(ch, 0);
    for (size_t b = 0; b < blocks; ++b) {
        uint8_t* block = data.data() + b * static_cast<size_t>(l.blockAlign);
        const size_t first = b * perBlock;
        for (size_t c = 0; c < ch; ++c) {
            ImaAdpcm::Channel state;
            state.predictor = at(first, c);
            state.stepIndex = startingIndex(stepIndex[c], [&](size_t k) { return at(first + k, c); });
            uint8_t* header = block + c * ImaAdpcm::kHeaderBytes;
            header[0] = static_cast<uint8_t>(state.predictor & 0xFF);
            header[1] = static_cast<uint8_t>((state.predictor >> 8) & 0xFF);
            header[2] = static_cast<uint8_t>(state.stepIndex);
            header[3] = 0;
            if (decoded && first < frames) (*decoded)[first * ch + c] = static_cast<int16_t>(state.predictor);
            for (size_t k = 1; k < perBlock; ++k) {
                const unsigned nibble = bestNibble(state, at(first + k, c), at(first + k + 1, c));
                const size_t j = k - 1;  // this channel's nibble count in the block
                uint8_t& byte = block[headers + j / 8 * round + c * ImaAdpcm::kGroupBytes + j % 8 / 2];
                byte = static_cast<uint8_t>(j % 2 == 0 ? (byte & 0xF0u) | nibble : (byte & 0x0Fu) | (nibble << 4));
                if (decoded && first + k < frames) (*decoded)[(first + k) * ch + c] = static_cast<int16_t>(state.predictor);
            }
            stepIndex[c] = state.stepIndex;
        }
    }
    return data;
}

}  // namespace

int ImaAdpcmEncoder::blockAlignFor(int channels, int rate) {
    const int scale = rate <= 11025 ? 1 : (rate + 11024) / 11025;
    return 256 * channels * scale;
}

std::vector<uint8_t> ImaAdpcmEncoder::wavFile(const std::vector<int16_t>& samples, int channels, int rate,
                                              int blockAlign, std::vector<int16_t>* decoded) {
    const Layout l = layoutFor(samples, channels, rate, blockAlign);
    const std::vector<uint8_t> data = encode(samples, l, decoded);
    const uint32_t frames = static_cast<uint32_t>(samples.size() / static_cast<size_t>(channels));
    const uint32_t perSecond =
        static_cast<uint32_t>(static_cast<uint64_t>(rate) * static_cast<uint64_t>(l.blockAlign) / l.samplesPerBlock);

    std::vector<uint8_t> b;
    b.reserve(60 + data.size());
    putText(b, "RIFF");
    put32(b, static_cast<uint32_t>(4 + (8 + 20) + (8 + 4) + 8 + data.size()));
    putText(b, "WAVE");
    putText(b, "fmt ");
    put32(b, 20);
    put16(b, 0x11);  // IMA ADPCM
    put16(b, static_cast<uint32_t>(channels));
    put32(b, static_cast<uint32_t>(rate));
    put32(b, perSecond);
    put16(b, static_cast<uint32_t>(l.blockAlign));
    put16(b, 4);  // bits a sample
    put16(b, 2);  // extra bytes: the samples a block
    put16(b, static_cast<uint32_t>(l.samplesPerBlock));
    putText(b, "fact");
    put32(b, 4);
    put32(b, frames);
    putText(b, "data");
    put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

std::vector<int16_t> ImaAdpcmEncoder::decodedAs(const std::vector<int16_t>& samples, int channels, int rate,
                                                int blockAlign) {
    std::vector<int16_t> decoded;
    encode(samples, layoutFor(samples, channels, rate, blockAlign), &decoded);
    return decoded;
}

}  // namespace soundgen
