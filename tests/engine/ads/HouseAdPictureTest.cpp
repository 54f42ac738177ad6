/*
 * Runs HouseAdPicture::decode over a table of inputs and checks that it gives back either RGBA
 * pixels or an error text with no pixels. The inputs are small image files held as byte strings, a
 * picture made by the studio server's own code, and hand-built PNG headers that claim large sizes
 * without carrying the data. One loop takes them all, and a case's expected width selects which
 * checks apply. The studio case ties the two programs together: what the tool draws must pass the
 * engine's default limits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/ads/HouseAdPicture.h"
#include "tools/studio-server/HouseAd.h"

namespace engine {
namespace {

// An 8 x 6 JPEG, a 3 x 2 BMP and a 3 x 2 GIF, as an image tool wrote them.
const std::string kJpeg(
        "\xff\xd8\xff\xe0\x00\x10\x4a\x46\x49\x46\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xff\xdb\x00\x43"
        "\x00\x03\x02\x02\x03\x02\x02\x03\x03\x03\x03\x04\x03\x03\x04\x05\x08\x05\x05\x04\x04\x05\x0a\x07"
        "\x07\x06\x08\x0c\x0a\x0c\x0c\x0b\x0a\x0b\x0b\x0d\x0e\x12\x10\x0d\x0e\x11\x0e\x0b\x0b\x10\x16\x10"
        "\x11\x13\x14\x15\x15\x15\x0c\x0f\x17\x18\x16\x14\x18\x12\x14\x15\x14\xff\xdb\x00\x43\x01\x03\x04"
        "\x04\x05\x04\x05\x09\x05\x05\x09\x14\x0d\x0b\x0d\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14"
        "\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14"
        "\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\xff\xc0\x00\x11\x08\x00\x06\x00\x08\x03"
        "\x01\x11\x00\x02\x11\x01\x03\x11\x01\xff\xc4\x00\x14\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x07\xff\xc4\x00\x14\x10\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\xff\xc4\x00\x15\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x07\x08\xff\xc4\x00\x14\x11\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\xff\xda\x00\x0c\x03\x01\x00\x02\x11\x03\x11\x00\x3f\x00\x2f\x54\x02\x47\xff\xd9",
        286);
// The byte count is given because the data holds zero bytes; a string built from the pointer alone
// would end at the first one.
const std::string kBmp(
        "\x42\x4d\x4e\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00\x03\x00\x00\x00\x02\x00"
        "\x00\x00\x01\x00\x18\x00\x00\x00\x00\x00\x18\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\xff\x00\x00\xff\x00\x00\xff\x00\x00\x00\x00\x00\xff\x00\x00\xff"
        "\x00\x00\xff\x00\x00\x00",
        78);
const std::string kGif(
        "\x47\x49\x46\x38\x39\x61\x03\x00\x02\x00\xf0\x00\x00\x00\xff\x00\x00\x00\x00\x21\xf9\x04\x00\x00"
        "\x00\x00\x00\x2c\x00\x00\x00\x00\x03\x00\x02\x00\x00\x02\x02\x84\x5f\x00\x3b",
        43);

// Most significant byte first, as PNG stores its integers: 1280 is 0x500 and gives 00 00 05 00.
std::string bigEndian(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The start of a PNG of the given size: its signature and header, no pixels.
std::string pngHeader(uint32_t width, uint32_t height) {
    // The 13 is the length of the IHDR data: 4 bytes of width, 4 of height and the 5 that follow.
    // The closing zero fills the checksum field and is not computed.
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13) + "IHDR" + bigEndian(width) + bigEndian(height) +
           std::string("\x08\x06\x00\x00\x00", 5) + bigEndian(0);
}

TEST(HouseAdPicture, DecodesPngAndJpegWithinTheLimitsAndNothingElse) {
    // The sizes in the table depend on these defaults. 4096 x 10 is only 40,960 pixels against
    // 921,600 for 1280 x 720, so a cap on the pixel count alone would not refuse it.
    const HouseAdPicture::Limits limits;
    const struct {
        const char* name;
        std::string bytes;
        int width;  // 0: refused
        const char* says;
    } cases[] = {
        {"the studio's PNG", studio::HouseAd::picture("kelvadra_interstitial"), studio::HouseAd::kWidth, ""},
        {"a JPEG", kJpeg, 8, ""},
        {"a BMP", kBmp, 0, "not a PNG or JPEG picture"},
        {"a GIF", kGif, 0, "not a PNG or JPEG picture"},
        {"text", "<html>", 0, "not a PNG or JPEG picture"},
        {"nothing", "", 0, "empty"},
        // Refused from the header, before any pixel is decoded.
        {"2048 x 2048", pngHeader(2048, 2048), 0, "2048 x 2048 pixels, over"},
        {"wider than 2048", pngHeader(4096, 10), 0, "4096 x 10 pixels, over"},
        {"one row past 1280 x 720", pngHeader(1280, 721), 0, "1280 x 721 pixels, over"},
        // Within the limits, so the decoder runs, and finds no pixels.
        {"1280 x 720 with no pixels", pngHeader(1280, 720), 0, "cannot be decoded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HouseAdPicture::Decoded decoded = HouseAdPicture::decode(c.bytes, limits);
        if (c.width > 0) {
            EXPECT_EQ(decoded.error, "");
            EXPECT_EQ(decoded.width, c.width);
            // Four bytes a pixel with no row padding: the 8 x 6 JPEG must give 192.
            EXPECT_EQ(decoded.rgba.size(), static_cast<size_t>(decoded.width) * decoded.height * 4);
        } else {
            // A refused case needs a non-empty text here, since an empty one is found in every
            // string.
            EXPECT_NE(decoded.error.find(c.says), std::string::npos) << decoded.error;
            EXPECT_TRUE(decoded.rgba.empty());
        }
    }
}

}  // namespace
}  // namespace engine
