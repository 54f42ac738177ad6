/*
 * Packs named pictures into rows of one texture and gives out a sprite for each. The constructor
 * checks the entries and fixes every place at once, but painting waits in a function handed to the
 * deferred texture. names_ and sprites_ both follow the order of the entries, whatever order the
 * packing used, and sprite() relies on that.
 */
#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace engine {

namespace {
// Cells start on multiples of this many pixels, so a picture's edge falls
// on the same texel boundary at every mipmap level the gutter covers.
constexpr int kAlign = SpriteAtlas::kGutter;
// Rounds up to a multiple of 16: 33 becomes 48, while 48 stays 48.
int alignUp(int n) { return (n + kAlign - 1) / kAlign * kAlign; }
}  // namespace

SpriteAtlas::SpriteAtlas(std::string name, std::vector<Entry> entries, int maxWidth) {
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (e.name.empty()) throw std::invalid_argument("SpriteAtlas '" + name + "': a picture without a name");
        if (e.width <= 0 || e.height <= 0)
            throw std::invalid_argument("SpriteAtlas '" + name + "': picture '" + e.name + "' has no size");
        // At the default maxWidth of 512, a width of 480 just fits (480 + 32 = 512) and 481 needs
        // 528. This check also means that a cell always fits in an empty row.
        if (alignUp(e.width + 2 * kGutter) > maxWidth)
            throw std::invalid_argument("SpriteAtlas '" + name + "': picture '" + e.name + "' is wider than the atlas");
        for (size_t j = 0; j < i; ++j)
            if (entries[j].name == e.name)
                throw std::invalid_argument("SpriteAtlas '" + name + "': picture '" + e.name + "' given twice");
        names_.push_back(e.name);
    }

    // Rows of cells, tallest pictures first, each row as tall as its first.
    std::vector<size_t> order(entries.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Sorts indices, not entries, so places stays in the given order. Pictures of equal height
    // keep their relative order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return entries[a].height > entries[b].height; });
    std::vector<Rect> places(entries.size());
    int x = 0, y = 0, rowHeight = 0, width = 0;
    for (size_t i : order) {
        const int cellW = alignUp(entries[i].width + 2 * kGutter), cellH = alignUp(entries[i].height + 2 * kGutter);
        if (x + cellW > maxWidth) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        // The place leaves out the gutter. Pictures of 100x50 and 40x20 get cells of 144x96 and
        // 80x64, so they start at (16, 16) and (160, 16) in an atlas of 224x96.
        places[i] = Rect(static_cast<float>(x + kGutter), static_cast<float>(y + kGutter),
                         static_cast<float>(entries[i].width), static_cast<float>(entries[i].height));
        x += cellW;
        rowHeight = std::max(rowHeight, cellH);
        width = std::max(width, x);
    }
    const int height = y + rowHeight;

    // The function owns the entries and a copy of the places, as it may run after the constructor
    // has returned.
    auto paint = [entries = std::move(entries), places, width, height](std::vector<uint8_t>& rgba) {
        // Starts all clear, so gutters, pictures without a painter and the missing part of a too
        // small picture stay clear.
        rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
        for (size_t i = 0; i < entries.size(); ++i) {
            if (!entries[i].paint) continue;
            const std::shared_ptr<Texture> picture = entries[i].paint();
            if (!picture) continue;
            const std::vector<uint8_t>& from = picture->pixels();
            const int w = std::min(entries[i].width, picture->width()), h = std::min(entries[i].height, picture->height());
            const int x0 = static_cast<int>(places[i].x), y0 = static_cast<int>(places[i].y);
            for (int row = 0; row < h; ++row) {
                // Source rows step by the picture's own width, which may differ from the entry's,
                // and target rows by the atlas's.
                const auto src = from.begin() + static_cast<std::ptrdiff_t>(row) * picture->width() * 4;
                const auto dst = rgba.begin() + (static_cast<std::ptrdiff_t>(y0 + row) * width + x0) * 4;
                std::copy(src, src + static_cast<std::ptrdiff_t>(w) * 4, dst);
            }
        }
    };
    texture_ = Texture::deferred(std::move(name), width, height, std::move(paint));
    // The clear gutters keep every edge clear, so clamping changes nothing
    // inside a picture; repeating would pull the far side of the atlas in.
    texture_->setWrap(TextureWrap::Clamp);
    // Counts by places, since entries has been moved from by now.
    for (size_t i = 0; i < places.size(); ++i) {
        auto s = std::make_shared<Sprite>();
        s->texture = texture_;
        s->pixels = places[i];
        sprites_.push_back(std::move(s));
    }
}

std::shared_ptr<Sprite> SpriteAtlas::sprite(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return sprites_[i];
    return nullptr;
}

}  // namespace engine
