// libFuzzer harness for the house ads' picture decoder: any bytes as the
// picture the ad server sent. A decode either gives a PNG's or a JPEG's pixels
// within the limits, four bytes a pixel, or no pixels and a reason. A crash, a
// hang, an exception, a broken promise or a sanitizer report is a fault.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/ads/HouseAdPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Small limits, so that the fuzzer's inputs reach the refusal as often
    // as the decoders.
    const engine::HouseAdPicture::Limits limits{512, 256 * 256};
    const engine::HouseAdPicture::Decoded decoded = engine::HouseAdPicture::decode(bytes, limits);
    if (decoded.error.empty()) {
        const bool png = bytes.size() >= 8 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8);
        const bool jpeg = bytes.size() >= 3 && bytes.substr(0, 3) == "\xff\xd8\xff";
        if (!png && !jpeg) std::abort();
        if (decoded.width <= 0 || decoded.height <= 0 || decoded.width > limits.side || decoded.height > limits.side ||
            static_cast<long>(decoded.width) * decoded.height > limits.pixels)
            std::abort();
        if (decoded.rgba.size() != static_cast<size_t>(decoded.width) * static_cast<size_t>(decoded.height) * 4)
            std::abort();
    } else if (!decoded.rgba.empty() || decoded.width != 0 || decoded.height != 0) {
        std::abort();
    }
    return 0;
}
