#include "tools/soundgen/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace soundgen {

namespace {

void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void putText(std::vector<uint8_t>& b, const char* text) { b.insert(b.end(), text, text + 4); }

// channels: one Signal per channel, all of the same length, interleaved in the file.
void write(const std::filesystem::path& file, std::initializer_list<const Signal*> channels) {
    const uint32_t count = static_cast<uint32_t>(channels.size());
    const size_t frames = (*channels.begin())->size();
    const uint32_t dataBytes = static_cast<uint32_t>(frames * 2 * count);
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    putText(b, "RIFF");
    put32(b, 36 + dataBytes);
    putText(b, "WAVE");
    putText(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, count);
    put32(b, kRate);
    put32(b, kRate * 2 * count);
    put16(b, 2 * count);
    put16(b, 16);
    putText(b, "data");
    put32(b, dataBytes);
    for (size_t i = 0; i < frames; ++i) {
        for (const Signal* channel : channels) {
            long v = std::lround(std::clamp((*channel)[i], -1.0f, 1.0f) * 32767.0f);
            put16(b, static_cast<uint16_t>(static_cast<int16_t>(v)));
        }
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    if (!out) throw std::runtime_error("cannot write '" + file.string() + "'");
}

}  // namespace

void writeWav(const std::filesystem::path& file, const Signal& sound) { write(file, {&sound}); }

void writeWav(const std::filesystem::path& file, const StereoSignal& sound) {
    write(file, {&sound.left(), &sound.right()});
}

}  // namespace soundgen
