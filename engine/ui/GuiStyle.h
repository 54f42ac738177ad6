#pragma once
// How the immediate-mode GUI draws a box or a label: the background picture
// stretched over the rectangle, and the text's colour, size, alignment and
// font.

#include <memory>

#include "engine/render/Color.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace engine {

struct GuiStyle {
    std::shared_ptr<Texture> background;  // null: no background
    Color textColor = Color::white();
    float fontSize = 14.0f;  // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    std::shared_ptr<Font> font;  // null: the default UI font

    // A box with the given background picture.
    static GuiStyle withBackground(std::shared_ptr<Texture> background) {
        GuiStyle s;
        s.background = std::move(background);
        return s;
    }
    // A dark, half-transparent panel with centred text, for boxes without a style of their own.
    static const GuiStyle& defaultBox();
};

}  // namespace engine
