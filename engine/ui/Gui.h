#pragma once
// The immediate-mode GUI, for drawing from a component's onGUI: textures,
// boxes and labels in screen pixels from the top-left corner, tinted by
// color() and mapped through matrix() (rotateAroundPivot turns what follows
// clockwise on the screen by positive degrees). Every component's onGUI
// starts with a white tint and an identity matrix. Calls made outside the GUI
// pass draw nothing and log one error.

#include <memory>
#include <string_view>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/GuiStyle.h"

namespace engine {

class OverlayBuilder;

enum class ScaleMode {
    StretchToFill,  // the whole texture over the whole rectangle
    ScaleAndCrop,   // fills the rectangle, cutting off what overhangs
    ScaleToFit,     // all of the texture, centred, keeping its proportions
};

class Gui {
public:
    static Color color();
    static void setColor(Color tint);
    static const glm::mat3& matrix();
    static void setMatrix(const glm::mat3& m);
    // Turns everything drawn after it by `degrees` about a screen point.
    static void rotateAroundPivot(float degrees, glm::vec2 pivot);
    static void scaleAroundPivot(glm::vec2 scale, glm::vec2 pivot);

    static void drawTexture(const Rect& rect, const std::shared_ptr<Texture>& texture,
                            ScaleMode mode = ScaleMode::StretchToFill);
    // A part of the texture: uv from 0 to 1 with v = 0 at its top row.
    static void drawTextureWithTexCoords(const Rect& rect, const std::shared_ptr<Texture>& texture, const Rect& uv);
    // The style's background over the rectangle, then the image centred in it, if any.
    static void box(const Rect& rect, const GuiStyle& style, const std::shared_ptr<Texture>& image = nullptr);
    static void box(const Rect& rect, std::string_view text, const GuiStyle& style = GuiStyle::defaultBox());
    static void label(const Rect& rect, std::string_view text, const GuiStyle& style = GuiStyle());

    // The screen being drawn, in pixels.
    static glm::ivec2 screenSize();
    static bool inPass();

    // The UI system runs the pass.
    static void beginPass(OverlayBuilder& overlay);
    static void resetState();
    static void endPass();

private:
    static bool ready();
};

}  // namespace engine
