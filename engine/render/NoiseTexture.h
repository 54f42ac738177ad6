#pragma once
// Pictures made from tiling value noise, for surfaces that should not look
// flat: sand, rock, waves. A field is `size` x `size` heights from 0 to 1,
// row 0 at the top like every picture, that tiles seamlessly at its edges.
// The textures are filled when the GPU first needs them (deferred), so a
// headless run never pays for them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace engine {

struct NoiseShape {
    int size = 128;      // pixels along each side, 2 to 2048
    int cells = 8;       // noise cells along each side of the coarsest octave, 1 and up
    int octaves = 4;     // each one twice as fine and half as strong as the one before, 1 to 8
    uint32_t seed = 1;
};

class NoiseTexture {
public:
    // The heights, row by row from the top; each from 0 to 1.
    static std::vector<float> field(const NoiseShape& shape);
    // A colour picture: each pixel `low` at height 0 to `high` at height 1.
    static std::shared_ptr<Texture> colour(std::string name, const NoiseShape& shape, Color low, Color high);
    // A tangent-space normal map of the field seen as bumps `depth` pixels
    // high at height 1 (red along +u, green along +v with v rising up the
    // picture, blue out of the surface), repeating, mipmapped.
    static std::shared_ptr<Texture> normalMap(std::string name, const NoiseShape& shape, float depth);
    // The same from heights already made (`size` x `size`, row 0 at the top).
    static void normalsFromHeights(const std::vector<float>& heights, int size, float depth, std::vector<uint8_t>& rgba);
};

}  // namespace engine
