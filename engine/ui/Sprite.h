#pragma once
// A picture for UI images: a texture and the part of it to show, in pixels
// from the texture's top-left corner.

#include <memory>

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect pixels;  // from the top-left of the texture

    // The whole texture.
    static std::shared_ptr<Sprite> fromTexture(std::shared_ptr<Texture> texture);
    // The shown part as texture coordinates (0 to 1, v = 0 at the top).
    Rect uvRect() const;
};

}  // namespace engine
