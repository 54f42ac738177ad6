#pragma once
// Little-endian writers for the RIFF headers and blocks of the WAV files the
// tool writes.

#include <cstdint>
#include <vector>

namespace soundgen {

inline void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// A chunk's four-letter name. Byte by byte: GCC 12 takes a ranged insert
// into a reserved vector for an overflow (-Wstringop-overflow).
inline void putText(std::vector<uint8_t>& b, const char (&text)[5]) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(text[i]));
}

}  // namespace soundgen
