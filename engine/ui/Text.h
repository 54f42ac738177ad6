#pragma once
// A UI text label: UTF-8 text in the element's rectangle, in a font (the
// default UI font unless given), sized in canvas units, aligned and wrapped,
// tinted by its colour. It is rasterised at the size it is shown on screen.

#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    Text() = default;
    explicit Text(std::string text) : text(std::move(text)) {}

    std::string text;
    std::shared_ptr<Font> font;  // null: Font::defaultFont()
    float fontSize = 14.0f;      // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;

    // The laid-out text in the element's current rectangle and scale; laid
    // out again only when the text, its style, its size or its scale changed.
    const TextBlock& layout() const;
    void draw(OverlayBuilder& overlay) override;

private:
    struct Key {
        std::string text;
        const Font* font = nullptr;
        float fontSize = 0, lineSpacing = 0, scale = 0;
        glm::vec2 box{0.0f};
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = false;
        bool operator==(const Key&) const = default;
    };
    mutable Key laidOut_;
    mutable TextBlock block_;
};

}  // namespace engine
