/*
 * Makes sprites that cover a whole texture and converts their pixel rectangle to texture
 * coordinates.
 */
#include "engine/ui/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::fromTexture(std::shared_ptr<Texture> texture) {
    auto s = std::make_shared<Sprite>();
    if (texture) s->pixels = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    s->texture = std::move(texture);
    return s;
}

Rect Sprite::uvRect() const {
    // Without a usable size to divide by, the whole texture is shown. Otherwise x = 16 in a
    // texture 64 wide gives 0.25.
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    return {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}

}  // namespace engine
