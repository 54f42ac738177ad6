#pragma once
// A house ad's picture from the bytes the ad server sent. Only PNG and JPEG
// are decoded, told by their signatures before any decoder runs, and the size
// the header gives is checked against the limits before the pixels are
// decoded: the picture is decoded on the frame it arrives in, so a large one
// would stall that frame (a 2048 x 2048 picture takes about 29 ms).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class HouseAdPicture {
public:
    struct Limits {
        int side = 2048;           // the most pixels across or down
        long pixels = 1280 * 720;  // the most pixels in all: a few milliseconds to decode
    };

    // Either the picture (error empty) or why there is none (pixels empty).
    struct Decoded {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;  // width x height, 4 bytes a pixel, top row first
        std::string error;
    };

    static Decoded decode(std::string_view bytes, const Limits& limits);
};

}  // namespace engine
