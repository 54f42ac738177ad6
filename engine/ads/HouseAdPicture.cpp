#include "engine/ads/HouseAdPicture.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include <stb_image.h>

namespace engine {

namespace {

bool startsWith(std::string_view bytes, std::string_view signature) {
    return bytes.size() >= signature.size() && bytes.substr(0, signature.size()) == signature;
}

// Walks a JPEG's segments up to its first scan that uses a Huffman table no
// table segment before it defined, and says so; empty when every scan's
// tables are there (or the walk ends early: the decoder reports that itself).
// The picture library decodes such a scan from tables it never filled in,
// and may stop the whole program on what it finds there.
std::string undefinedHuffmanTable(std::string_view bytes) {
    auto at = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    bool defined[2][4] = {};  // [DC, AC][table id]
    size_t pos = 2;           // past the start-of-image marker
    while (pos + 1 < bytes.size()) {
        // Bytes between segments are skipped, as the decoder skips them.
        if (at(pos) != 0xff) {
            ++pos;
            continue;
        }
        while (pos < bytes.size() && at(pos) == 0xff) ++pos;  // fill bytes
        if (pos >= bytes.size()) return {};
        const uint8_t marker = at(pos++);
        if (marker == 0xd9) return {};                                  // end of image
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // no length
        if (pos + 2 > bytes.size()) return {};
        const size_t length = (static_cast<size_t>(at(pos)) << 8) | at(pos + 1);
        if (length < 2 || pos + length > bytes.size()) return {};
        const size_t begin = pos + 2, end = pos + length;
        if (marker == 0xc4) {  // Huffman tables
            for (size_t p = begin; p + 17 <= end;) {
                const int kind = at(p) >> 4, id = at(p) & 15;
                size_t codes = 0;
                for (size_t i = 1; i <= 16; ++i) codes += at(p + i);
                if (kind > 1 || id > 3) return {};
                defined[kind][id] = true;
                p += 17 + codes;
            }
        } else if (marker == 0xda) {  // start of scan
            if (begin >= end) return {};
            const size_t components = at(begin);
            const size_t tail = begin + 1 + 2 * components;
            if (tail + 3 > end) return {};
            const int first = at(tail), last = at(tail + 1);
            for (size_t c = 0; c < components; ++c) {
                const int tables = at(begin + 2 + 2 * c);
                if ((first == 0 && !defined[0][(tables >> 4) & 3]) || (last > 0 && !defined[1][tables & 3]))
                    return "a scan uses a Huffman table the picture does not define";
            }
            // The coded data runs to the next marker that is not a restart.
            pos = end;
            while (pos + 1 < bytes.size() &&
                   !(at(pos) == 0xff && at(pos + 1) != 0x00 && !(at(pos + 1) >= 0xd0 && at(pos + 1) <= 0xd7)))
                ++pos;
            continue;
        }
        pos = end;
    }
    return {};
}

}  // namespace

HouseAdPicture::Decoded HouseAdPicture::decode(std::string_view bytes, const Limits& limits) {
    Decoded out;
    if (bytes.empty()) {
        out.error = "empty";
        return out;
    }
    // The picture library reads a dozen formats; an ad is a PNG or a JPEG,
    // and nothing else reaches its decoders.
    static constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
    static constexpr std::string_view kJpeg("\xff\xd8\xff", 3);
    if (!startsWith(bytes, kPng) && !startsWith(bytes, kJpeg)) {
        out.error = "not a PNG or JPEG picture";
        return out;
    }
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        out.error = "over " + std::to_string(INT_MAX) + " bytes";
        return out;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // The header alone: nothing is decoded yet.
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        out.error = std::string("not a picture (") + stbi_failure_reason() + ")";
        return out;
    }
    if (w <= 0 || h <= 0 || w > limits.side || h > limits.side ||
        static_cast<long long>(w) * h > static_cast<long long>(limits.pixels)) {
        out.error = std::to_string(w) + " x " + std::to_string(h) + " pixels, over " + std::to_string(limits.side) +
                    " across or down or " + std::to_string(limits.pixels) + " in all";
        return out;
    }
    if (startsWith(bytes, kJpeg)) {
        if (std::string problem = undefinedHuffmanTable(bytes); !problem.empty()) {
            out.error = "cannot be decoded (" + problem + ")";
            return out;
        }
    }
    int dw = 0, dh = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, length, &dw, &dh, &channels, 4);
    if (!pixels) {
        out.error = std::string("cannot be decoded (") + stbi_failure_reason() + ")";
        return out;
    }
    // The decoder reads the same header again; a picture that says otherwise
    // the second time is refused rather than trusted.
    if (dw != w || dh != h) {
        stbi_image_free(pixels);
        out.error = "its size changed while it was decoded";
        return out;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return out;
}

}  // namespace engine
