#include "engine/ads/HouseAdPicture.h"

#include <algorithm>
#include <climits>

#include <stb_image.h>

namespace engine {

namespace {

bool startsWith(std::string_view bytes, std::string_view signature) {
    return bytes.size() >= signature.size() && bytes.substr(0, signature.size()) == signature;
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
