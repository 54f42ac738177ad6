/*
 * Saves a backend's pixels as a PNG. capture fetches them and passes them to writePng, which
 * checks them before writing; either step logs its own failure and returns false.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"

namespace engine {

bool Screenshot::writePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba) {
    // Widening to size_t before multiplying keeps large pictures from overflowing int. A 3 x 2
    // picture needs 24 bytes; surplus bytes are ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::error("Screenshot '" + file.string() + "': no picture to write");
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::error("Screenshot '" + file.string() + "' cannot be written");
        return false;
    }
    return true;
}

bool Screenshot::capture(RenderBackend& backend, const std::filesystem::path& file) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!backend.readPixels(rgba, w, h)) {
        Log::error(std::string("Screenshot '") + file.string() + "': the " + backend.name() +
                   " renderer keeps no pixels");
        return false;
    }
    return writePng(file, w, h, rgba);
}

}  // namespace engine
