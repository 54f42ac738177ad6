#pragma once
// Places the glyphs of a UTF-8 text in a box: lines broken at '\n' and, when
// wrapping, at spaces before the box's width; each line aligned within the
// box and the block of lines within its height. Coordinates are in the box's
// own units from its top-left corner, y down; `rasterScale` is how many
// screen pixels one unit covers, so the atlas is baked at the size the text
// is shown and stays sharp.

#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Font.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct TextStyle {
    float fontSize = 14.0f;  // the height of a line in box units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;  // multiple of the font's line height
};

struct PlacedGlyph {
    Rect quad;  // box units from the top-left, y down
    Rect uv;    // in the atlas, v = 0 at the top
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    std::shared_ptr<Texture> atlas;
    glm::vec2 size{0.0f};  // of the laid-out lines, box units
    int lines = 0;
};

class TextLayout {
public:
    static TextBlock layout(Font& font, std::string_view utf8, glm::vec2 boxSize, const TextStyle& style,
                            float rasterScale = 1.0f);
    // Code points of UTF-8 text; a malformed byte reads as U+FFFD.
    static std::vector<uint32_t> decodeUtf8(std::string_view text);
};

}  // namespace engine
