#pragma once
// IMA ADPCM, the 4-bit sound coding of WAV format 0x11: each sample is a
// nibble that moves a 16-bit predictor by a step taken from a fixed table,
// and the step grows or shrinks with each nibble. The clip reader decodes
// with it; the sound tool's encoder uses the same step so that what it writes
// is exactly what the game will hear.

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine {

namespace ima_adpcm {

// The step sizes, from 7 to 32767 in 89 steps of about 10 % each.
inline constexpr std::array<int16_t, 89> kSteps = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
inline constexpr int kMaxStepIndex = static_cast<int>(kSteps.size()) - 1;
// How far a nibble's size (its low three bits) moves the step index.
inline constexpr std::array<int8_t, 8> kIndexMoves = {-1, -1, -1, -1, 2, 4, 6, 8};

// What a nibble's size (0 to 7) moves the sample by at each step index:
// step × (size + 0.5) / 4, summed bit by bit as the format rounds it
// (step/8, plus step, step/2 and step/4 for the size's three bits); and the
// step index it leads to. Worked out once, so decoding is two lookups.
struct Moves {
    std::array<std::array<int32_t, 8>, 89> delta{};  // up to 61436: more than 16 bits
    std::array<std::array<uint8_t, 8>, 89> next{};
};

constexpr Moves makeMoves() {
    Moves m;
    for (int index = 0; index <= kMaxStepIndex; ++index) {
        const int step = kSteps[static_cast<size_t>(index)];
        for (int size = 0; size < 8; ++size) {
            int delta = step >> 3;
            if (size & 4) delta += step;
            if (size & 2) delta += step >> 1;
            if (size & 1) delta += step >> 2;
            m.delta[static_cast<size_t>(index)][static_cast<size_t>(size)] = delta;
            m.next[static_cast<size_t>(index)][static_cast<size_t>(size)] =
                static_cast<uint8_t>(std::clamp(index + kIndexMoves[static_cast<size_t>(size)], 0, kMaxStepIndex));
        }
    }
    return m;
}

inline constexpr Moves kMoves = makeMoves();

}  // namespace ima_adpcm

struct ImaAdpcm {
    static constexpr const std::array<int16_t, 89>& kSteps = ima_adpcm::kSteps;
    static constexpr int kMaxStepIndex = ima_adpcm::kMaxStepIndex;

    // The bytes of one channel's block header: the first sample (16-bit, little
    // endian), the step index, and a byte that is 0.
    static constexpr int kHeaderBytes = 4;
    // In a block of several channels the nibbles come in turns of 4 bytes
    // (8 samples) per channel.
    static constexpr int kGroupBytes = 4;

    // One channel's running state.
    struct Channel {
        int predictor = 0;  // the last sample, -32768 to 32767
        int stepIndex = 0;  // 0 to kMaxStepIndex

        // The sample a nibble (0 to 15: bit 3 the sign, bits 0-2 the size)
        // gives, which becomes the new predictor.
        int16_t decode(unsigned nibble) {
            const size_t size = nibble & 7u;
            const int delta = ima_adpcm::kMoves.delta[static_cast<size_t>(stepIndex)][size];
            predictor = std::clamp(nibble & 8u ? predictor - delta : predictor + delta, -32768, 32767);
            stepIndex = ima_adpcm::kMoves.next[static_cast<size_t>(stepIndex)][size];
            return static_cast<int16_t>(predictor);
        }
    };

    // Sample frames in a block of `blockAlign` bytes: the header's sample and
    // two a byte after the headers. 0 when the block cannot hold a header and
    // whole groups of nibbles.
    static constexpr int samplesPerBlock(int blockAlign, int channels) {
        const int body = blockAlign - kHeaderBytes * channels;
        if (channels < 1 || body <= 0 || body % (kGroupBytes * channels) != 0) return 0;
        return body * 2 / channels + 1;
    }
};

}  // namespace engine
