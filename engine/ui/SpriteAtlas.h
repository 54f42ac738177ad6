#pragma once
// Many small pictures packed into one texture, so a screen that shows them
// all draws them from one texture in one batch. Each picture gets a cell with
// a clear border of kGutter pixels round it, enough that the mipmaps a
// backend makes, down to a sixteenth of the size, never blend two pictures
// together. Cells are laid out in rows, tallest first, at most maxWidth
// pixels wide. The pixels are painted the first time the texture is read, so
// a run that draws nothing never paints them.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace engine {

class SpriteAtlas {
public:
    // Paints a picture of the entry's size (row 0 at the top) into a scratch
    // texture; a picture of another size is cut or padded with clear pixels.
    using Painter = std::function<std::shared_ptr<Texture>()>;
    struct Entry {
        std::string name;
        int width = 0;   // pixels, above 0
        int height = 0;  // pixels, above 0
        Painter paint;
    };
    static constexpr int kGutter = 16;

    // Throws std::invalid_argument for an empty or repeated name, a size
    // that is not above 0, or a picture wider than maxWidth allows.
    SpriteAtlas(std::string name, std::vector<Entry> entries, int maxWidth = 512);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // The picture of that name, its pixels a part of texture(); null when the
    // atlas has none of that name.
    std::shared_ptr<Sprite> sprite(std::string_view name) const;
    // Every picture's sprite, in the order given.
    const std::vector<std::shared_ptr<Sprite>>& sprites() const { return sprites_; }

private:
    std::vector<std::string> names_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
