#pragma once
// The studio's own ad creatives, as the loopback server hands them out: for a
// placement, a small JSON text naming the picture's address and the address a
// tap opens, and the picture itself, a PNG of one colour per placement inside
// a white border (kWidth x kHeight pixels, 16:9 like the interstitial).

#include <string>
#include <string_view>

namespace studio {

class HouseAd {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;
    static constexpr int kBorder = 6;  // pixels
    static constexpr size_t kLongestPlacement = 100;

    // Placement names are letters, digits, '_', '-' and '#' (the ad network's
    // test prefix ends in '#'), 1 to kLongestPlacement of them.
    static bool isPlacement(std::string_view placement);
    // The address of a placement's picture below `origin` ("http://host:port"),
    // its '#' written as %23 so that it stays part of the path.
    static std::string pictureAddress(std::string_view origin, std::string_view placement);
    // {"placement": ..., "image": ..., "click": ..., "width": ..., "height": ...}
    static std::string describe(std::string_view placement, std::string_view imageAddress,
                                std::string_view clickAddress);
    // The picture's fill colour: red, green, blue, derived from the name so
    // that two placements side by side look apart.
    static void fillColour(std::string_view placement, unsigned char rgb[3]);
    // The PNG file's bytes.
    static std::string picture(std::string_view placement);
};

}  // namespace studio
