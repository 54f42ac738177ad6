#pragma once
// Codes 16-bit sound as an IMA ADPCM WAV file (format 0x11, 4 bits a sample,
// about a quarter of the 16-bit size): blocks of a header per channel (its
// first sample and step index) and then the nibbles, the channels of a stereo
// block taking turns of 4 bytes. The output is the same on every run.

#include <cstdint>
#include <vector>

namespace soundgen {

class ImaAdpcmEncoder {
public:
    // Bytes a block: 256 a channel up to 11025 Hz, 512 up to 22050 Hz, and so
    // on, as WAV players expect (about 23 ms a block whatever the rate).
    static int blockAlignFor(int channels, int rate);

    // The whole file: RIFF header, fmt, fact (the true count of sample frames,
    // as the last block is padded out by holding its last sample) and data.
    // `samples` are interleaved when stereo; channels 1 or 2, rate 1000 Hz to
    // 192 kHz, and `blockAlign` 0 for blockAlignFor() or a size that holds the
    // headers and whole turns of 4 bytes a channel. Throws
    // std::invalid_argument on anything else. `decoded`, when given, gets what
    // the file decodes to, as decodedAs() says, from the same coding pass.
    static std::vector<uint8_t> wavFile(const std::vector<int16_t>& samples, int channels, int rate, int blockAlign = 0,
                                        std::vector<int16_t>* decoded = nullptr);

    // What the file decodes to, sample for sample, for measuring the coding's error.
    static std::vector<int16_t> decodedAs(const std::vector<int16_t>& samples, int channels, int rate, int blockAlign = 0);
};

}  // namespace soundgen
