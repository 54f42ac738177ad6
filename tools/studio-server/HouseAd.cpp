/*
 * Produces what a house ad consists of: the check on its placement name, the picture's address,
 * the JSON that describes it and the PNG itself. Everything is computed from the arguments without
 * stored state, so a placement keeps its colour from run to run. The server calls isPlacement
 * first and answers 404 when it fails; the other methods do not repeat that check.
 */
#include "tools/studio-server/HouseAd.h"

#include <stb_image_write.h>

#include <cstdint>
#include <vector>

namespace studio {

bool HouseAd::isPlacement(std::string_view placement) {
    if (placement.empty() || placement.size() > kLongestPlacement) return false;
    for (char c : placement) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!plain && c != '_' && c != '-' && c != '#') return false;
    }
    return true;
}

std::string HouseAd::pictureAddress(std::string_view origin, std::string_view placement) {
    std::string address(origin);
    address += "/ads/";
    for (char c : placement) {
        // A bare '#' would begin the address's fragment, which clients do not send to the server;
        // test# gives /ads/test%23.png.
        if (c == '#') address += "%23";
        else address += c;
    }
    // StudioServer replaces exactly these last four characters to form its own click address, so
    // the ending must stay four long.
    address += ".png";
    return address;
}

namespace {

// Placement names and our own addresses need no escapes beyond these, but a
// click address comes from the command line.
std::string jsonText(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // As unsigned values, the bytes of UTF-8 text above 127 pass unchanged; where char is
        // signed they would be negative and be taken for control characters.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            static const char kHex[] = "0123456789abcdef";
            out += "\\u00";
            // The two digits are the byte's high and low halves: a line feed, 0x0a, ends in 0a.
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

std::string HouseAd::describe(std::string_view placement, std::string_view imageAddress,
                              std::string_view clickAddress) {
    return "{\"placement\": " + jsonText(placement) + ", \"image\": " + jsonText(imageAddress) +
           ", \"click\": " + jsonText(clickAddress) + ", \"width\": " + std::to_string(kWidth) +
           ", \"height\": " + std::to_string(kHeight) + "}\n";
}

void HouseAd::fillColour(std::string_view placement, unsigned char rgb[3]) {
    // FNV-1a of the name picks a hue; saturation and value stay fixed so that
    // the white border always shows against the fill.
    uint32_t hash = 2166136261u;
    for (char c : placement) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // A remainder of 90 gives hue 1.5, so sector 1 with f 0.5: falling is 125 and the colour is
    // 125, 200, 50. The remainder stays below 360, so the sector is 0 to 5 and the default case
    // handles 5.
    const float hue = static_cast<float>(hash % 360u) / 60.0f;
    const int sector = static_cast<int>(hue);
    const float f = hue - static_cast<float>(sector);
    const float value = 200.0f;
    const float low = value * 0.25f;
    const float falling = value * (1.0f - 0.75f * f);
    const float rising = value * (0.25f + 0.75f * f);
    float r = value, g = rising, b = low;
    switch (sector) {
        case 0: r = value, g = rising, b = low; break;
        case 1: r = falling, g = value, b = low; break;
        case 2: r = low, g = value, b = rising; break;
        case 3: r = low, g = falling, b = value; break;
        case 4: r = rising, g = low, b = value; break;
        default: r = value, g = low, b = falling; break;
    }
    rgb[0] = static_cast<unsigned char>(r);
    rgb[1] = static_cast<unsigned char>(g);
    rgb[2] = static_cast<unsigned char>(b);
}

std::string HouseAd::picture(std::string_view placement) {
    unsigned char fill[3];
    fillColour(placement, fill);
    std::vector<unsigned char> pixels(static_cast<size_t>(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool edge = x < kBorder || y < kBorder || x >= kWidth - kBorder || y >= kHeight - kBorder;
            unsigned char* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 3];
            for (int k = 0; k < 3; ++k) p[k] = edge ? 255 : fill[k];
        }
    }
    std::string png;
    // The lambda captures nothing, so it converts to the plain function pointer the library takes;
    // the string to fill travels in context.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    stbi_write_png_to_func(append, &png, kWidth, kHeight, 3, pixels.data(), kWidth * 3);
    return png;
}

}  // namespace studio
