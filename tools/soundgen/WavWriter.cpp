#include "tools/soundgen/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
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

}  // namespace

void writeWav(const std::filesystem::path& file, const Signal& sound) {
    const uint32_t dataBytes = static_cast<uint32_t>(sound.size() * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    putText(b, "RIFF");
    put32(b, 36 + dataBytes);
    putText(b, "WAVE");
    putText(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, kRate);
    put32(b, kRate * 2);
    put16(b, 2);
    put16(b, 16);
    putText(b, "data");
    put32(b, dataBytes);
    for (float s : sound.samples()) {
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(b, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    if (!out) throw std::runtime_error("cannot write '" + file.string() + "'");
}

}  // namespace soundgen
