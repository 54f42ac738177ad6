/*
 * Lays out a string in the element's rectangle and draws it as two triangles per glyph. draw()
 * gets its glyphs from layout(), which keeps the last block and lays out again only when something
 * in its key changes. The element's matrix then carries each corner to the overlay, so the text
 * turns and scales with it.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const TextBlock& Text::layout() const {
    static const TextBlock empty;
    const RectTransform* rt = rectTransform();
    std::shared_ptr<Font> f = font ? font : Font::defaultFont();
    if (!rt || !f || text.empty()) return empty;
    // The sign is dropped so mirrored text is still laid out; text scaled to nothing yields the
    // empty block.
    const float scale = std::abs(transform().lossyScale().y);
    if (scale <= 0.0f) return empty;
    Key key{text, f.get(), fontSize, lineSpacing, scale, rt->rect().size(), alignment, wrap};
    if (!(key == laidOut_)) {
        block_ = TextLayout::layout(*f, text, key.box, {fontSize, alignment, wrap, lineSpacing}, scale);
        laidOut_ = std::move(key);
    }
    return block_;
}

void Text::draw(OverlayBuilder& overlay) {
    const TextBlock& block = layout();
    if (block.glyphs.empty()) return;
    // The rectangle exists here: without one, layout() gave the empty block and draw() has
    // returned.
    const Rect r = rectTransform()->rect();
    const glm::mat4& m = transform().localToWorldMatrix();
    const float screenH = static_cast<float>(overlay.screen().y);
    const Color c = color * tint();
    for (const PlacedGlyph& g : block.glyphs) {
        // The layout runs down from the rectangle's top-left; the element's
        // own space runs up.
        auto v = [&](float x, float y, float u, float w) {
            // With yMax at 50, a glyph corner 10 below the top lands at y = 40.
            return OverlayVertex{toOverlay(m, {r.xMin() + x, r.yMax() - y}, screenH), {u, w}, c};
        };
        const Rect& q = g.quad;
        const Rect& uv = g.uv;
        const OverlayVertex tl = v(q.xMin(), q.yMin(), uv.xMin(), uv.yMin());
        const OverlayVertex tr = v(q.xMax(), q.yMin(), uv.xMax(), uv.yMin());
        const OverlayVertex br = v(q.xMax(), q.yMax(), uv.xMax(), uv.yMax());
        const OverlayVertex bl = v(q.xMin(), q.yMax(), uv.xMin(), uv.yMax());
        overlay.triangle(tl, tr, br, block.atlas);
        overlay.triangle(tl, br, bl, block.atlas);
    }
}

}  // namespace engine
