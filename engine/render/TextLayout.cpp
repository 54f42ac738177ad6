/*
 * Turns a string into positioned glyph quads in three passes: decode the bytes to code points, cut
 * them into lines kept as index ranges with measured widths, then walk each range again to place
 * its glyphs. Measuring and placing share one advance function, so a line is aligned by the same
 * width it is drawn with. Metrics come from the atlas in its own pixels and are scaled back to box
 * units.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<uint32_t> TextLayout::decodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        size_t extra;
        uint32_t cp;
        if (b < 0x80) {
            extra = 0, cp = b;
        } else if ((b >> 5) == 0x6) {
            extra = 1, cp = b & 0x1Fu;
        } else if ((b >> 4) == 0xE) {
            extra = 2, cp = b & 0x0Fu;
        } else if ((b >> 3) == 0x1E) {
            extra = 3, cp = b & 0x07u;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text fails here before any byte past it is read: a
        // lone 0xC3 in last place wants one more byte, and 0 + 1 < 1 is false.
        bool ok = i + extra < text.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            ok = (c & 0xC0) == 0x80;
            // Each continuation byte adds six bits: C3 A9 starts as 0x03, becomes 0xC0 after the
            // shift, and ends as 0xE9.
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // Only the lead byte is given up, so a valid character right after a broken sequence is
        // still decoded.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

TextBlock TextLayout::layout(Font& font, std::string_view utf8, glm::vec2 box, const TextStyle& style,
                             float rasterScale) {
    TextBlock block;
    if (style.fontSize <= 0.0f || rasterScale <= 0.0f) return block;
    const Font::Atlas& atlas = font.atlas(style.fontSize * rasterScale);
    block.atlas = atlas.texture;
    // Atlas pixels to box units.
    const float k = style.fontSize / static_cast<float>(atlas.pixelSize);
    const float lineHeight = (atlas.ascent - atlas.descent + atlas.lineGap) * k * style.lineSpacing;
    const std::vector<uint32_t> text = decodeUtf8(utf8);

    struct Line {
        size_t first, last;  // code points [first, last)
        float width;
    };
    // Kerning is asked for at the baked pixel size and scaled like the advance. A `next` of 0
    // means the line ends here and no kerning applies.
    auto advance = [&](uint32_t cp, uint32_t next) {
        const Font::Glyph* g = Font::glyph(atlas, cp);
        float a = g ? g->advance * k : 0.0f;
        if (next) a += font.kerning(cp, next, static_cast<float>(atlas.pixelSize)) * k;
        return a;
    };
    auto measure = [&](size_t a, size_t b) {
        float w = 0;
        for (size_t i = a; i < b; ++i) w += advance(text[i], i + 1 < b ? text[i + 1] : 0);
        return w;
    };

    // Greedy breaking: a line takes words while they fit; a word wider than
    // the box gets a line of its own rather than being cut.
    std::vector<Line> lines;
    // Each pass handles one stretch up to a '\n'. The test is <= so that empty text still gives
    // one line, and "a\n" gives two, the second empty.
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = start;
        while (end < text.size() && text[end] != '\n') ++end;
        if (!style.wrap || box.x <= 0.0f) {
            lines.push_back({start, end, measure(start, end)});
        } else {
            size_t lineStart = start;
            while (true) {
                size_t best = lineStart, i = lineStart;
                while (i <= end) {
                    size_t wordEnd = i;
                    while (wordEnd < end && text[wordEnd] != ' ') ++wordEnd;
                    // The second condition lets the first word through however wide it is. With
                    // words 20 wide, spaces 5 and a box of 50, "aa bb cc" measures 20, 45, then
                    // 70: the loop stops with `best` after "bb", and "cc" starts the next line.
                    if (measure(lineStart, wordEnd) > box.x && best > lineStart) break;
                    best = wordEnd;
                    i = wordEnd + 1;
                    if (wordEnd >= end) break;
                }
                lines.push_back({lineStart, best, measure(lineStart, best)});
                if (best >= end) break;
                lineStart = best + 1;  // the space that broke the line is dropped
            }
        }
        if (end >= text.size()) break;
        start = end + 1;
    }

    block.lines = static_cast<int>(lines.size());
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    block.size = {widest, lineHeight * static_cast<float>(lines.size())};

    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so column 2 and row 1.
    const int column = static_cast<int>(style.alignment) % 3;
    const int row = static_cast<int>(style.alignment) / 3;
    // A block taller than the box gets a negative top when centred or set low, and so sticks out
    // above it.
    const float top = row == 0 ? 0.0f : row == 1 ? (box.y - block.size.y) * 0.5f : box.y - block.size.y;
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& l = lines[n];
        float x = column == 0 ? 0.0f : column == 1 ? (box.x - l.width) * 0.5f : box.x - l.width;
        const float baseline = top + lineHeight * static_cast<float>(n) + atlas.ascent * k * style.lineSpacing;
        for (size_t i = l.first; i < l.last; ++i) {
            const Font::Glyph* g = Font::glyph(atlas, text[i]);
            if (g && g->quad.width > 0 && g->quad.height > 0) {
                Font::markUsed(atlas, *g);
                block.glyphs.push_back({Rect(x + g->quad.x * k, baseline + g->quad.y * k, g->quad.width * k,
                                             g->quad.height * k),
                                        g->uv});
            }
            // Moves on even for glyphs without a picture, such as spaces. The arguments must match
            // those in `measure`, or right-aligned and centred lines would drift from their place.
            x += advance(text[i], i + 1 < l.last ? text[i + 1] : 0);
        }
    }
    return block;
}

}  // namespace engine
