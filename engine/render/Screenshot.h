#pragma once
// Writes what the backend last drew to a PNG file.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

class RenderBackend;

class Screenshot {
public:
    // RGBA rows from the top. False, with an error logged, when the file
    // cannot be written.
    static bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba);
    // False, with an error logged, when the backend keeps no pixels.
    static bool capture(RenderBackend& backend, const std::filesystem::path& file);
};

}  // namespace engine
