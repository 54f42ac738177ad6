/*
 * Turns each drawing call at once into textured rectangles on an OverlayBuilder, keeping no list
 * of controls. The calls share one State: the builder, the tint and the matrix. beginPass has to
 * come first, since it supplies the builder that ready() looks for, and endPass takes it away
 * again. Tint and matrix changes affect later calls alone, and resetState restores both without
 * ending the pass.
 */
#include "engine/ui/Gui.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/OverlayBuilder.h"
#include "engine/render/TextLayout.h"

namespace engine {

namespace {

struct State {
    OverlayBuilder* overlay = nullptr;
    Color color = Color::white();
    glm::mat3 matrix{1.0f};
    // Set by the first ignored call and not cleared by any pass, so the error is logged once per
    // run.
    bool warned = false;
};

State& state() {
    static State s;
    return s;
}

glm::mat3 translation(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

// Uses the overlay unchecked, so callers must get true from ready() first.
void drawText(const Rect& rect, std::string_view text, const GuiStyle& style) {
    State& s = state();
    std::shared_ptr<Font> font = style.font ? style.font : Font::defaultFont();
    if (!font || text.empty()) return;
    // Text is rasterised at the size the matrix shows it.
    const float scale = glm::length(glm::vec2(s.matrix[0]));
    const TextBlock block = TextLayout::layout(*font, text, rect.size(), {style.fontSize, style.alignment, style.wordWrap, 1.0f},
                                               scale > 0 ? scale : 1.0f);
    const Color c = style.textColor * s.color;
    for (const PlacedGlyph& g : block.glyphs) {
        // Glyph quads are relative to the rectangle's corner; adding it before the matrix applies
        // makes the text turn and scale with its box.
        const Rect q(rect.x + g.quad.x, rect.y + g.quad.y, g.quad.width, g.quad.height);
        s.overlay->rect(q, s.matrix, g.uv, c, block.atlas);
    }
}

}  // namespace

bool Gui::ready() {
    State& s = state();
    if (s.overlay) return true;
    if (!s.warned) {
        Log::error("GUI drawing works only inside onGUI; the call was ignored");
        s.warned = true;
    }
    return false;
}

Color Gui::color() { return state().color; }
void Gui::setColor(Color tint) { state().color = tint; }
// Refers to the live state, so copy it to restore the matrix later.
const glm::mat3& Gui::matrix() { return state().matrix; }
void Gui::setMatrix(const glm::mat3& m) { state().matrix = m; }

void Gui::rotateAroundPivot(float degrees, glm::vec2 pivot) {
    // Screen y runs down, so this turn, counter-clockwise in y-up terms, is
    // clockwise on the screen.
    const float a = glm::radians(degrees);
    glm::mat3 r(1.0f);
    r[0] = glm::vec3(std::cos(a), std::sin(a), 0);
    r[1] = glm::vec3(-std::sin(a), std::cos(a), 0);
    // The current matrix applies first and the turn last, so the pivot is in final screen pixels.
    // With 90 degrees about (100, 100), the point (110, 100) becomes the offset (10, 0), turns to
    // (0, 10) and lands at (100, 110).
    state().matrix = translation(pivot) * r * translation(-pivot) * state().matrix;
}

void Gui::scaleAroundPivot(glm::vec2 scale, glm::vec2 pivot) {
    glm::mat3 m(1.0f);
    m[0][0] = scale.x;
    m[1][1] = scale.y;
    state().matrix = translation(pivot) * m * translation(-pivot) * state().matrix;
}

void Gui::drawTextureWithTexCoords(const Rect& rect, const std::shared_ptr<Texture>& texture, const Rect& uv) {
    if (!ready() || !texture) return;
    state().overlay->rect(rect, state().matrix, uv, state().color, texture);
}

void Gui::drawTexture(const Rect& rect, const std::shared_ptr<Texture>& texture, ScaleMode mode) {
    if (!ready() || !texture || texture->width() <= 0 || texture->height() <= 0) return;
    const float aspect = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
    const float boxAspect = rect.height != 0 ? rect.width / rect.height : aspect;
    Rect r = rect;
    Rect uv(0, 0, 1, 1);
    if (mode == ScaleMode::ScaleToFit) {
        if (boxAspect > aspect) {
            // A 200x100 texture in a 300x100 box: aspect 2 against 3, so w is 200 with 50 pixels
            // free on each side.
            const float w = rect.height * aspect;
            r = {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
        } else {
            const float h = rect.width / aspect;
            r = {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
        }
    } else if (mode == ScaleMode::ScaleAndCrop) {
        if (boxAspect > aspect) {
            // The same texture and box, cropped: v is 2/3 starting at 1/6, so a sixth is cut from
            // the top and from the bottom.
            const float v = aspect / boxAspect;
            uv = {0, (1 - v) * 0.5f, 1, v};
        } else {
            const float u = boxAspect / aspect;
            uv = {(1 - u) * 0.5f, 0, u, 1};
        }
    }
    state().overlay->rect(r, state().matrix, uv, state().color, texture);
}

void Gui::box(const Rect& rect, const GuiStyle& style, const std::shared_ptr<Texture>& image) {
    if (!ready()) return;
    if (style.background) state().overlay->rect(rect, state().matrix, Rect(0, 0, 1, 1), state().color, style.background);
    if (image) drawTexture(rect, image, ScaleMode::ScaleToFit);
}

void Gui::box(const Rect& rect, std::string_view text, const GuiStyle& style) {
    if (!ready()) return;
    box(rect, style);
    drawText(rect, text, style);
}

void Gui::label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    if (!ready()) return;
    drawText(rect, text, style);
}

glm::ivec2 Gui::screenSize() {
    State& s = state();
    return s.overlay ? s.overlay->screen() : Camera::currentScreenSize();
}

bool Gui::inPass() { return state().overlay != nullptr; }

// Keeps just the address, so the builder must outlive the pass.
void Gui::beginPass(OverlayBuilder& overlay) {
    state().overlay = &overlay;
    resetState();
}

void Gui::resetState() {
    state().color = Color::white();
    state().matrix = glm::mat3(1.0f);
}

void Gui::endPass() {
    state().overlay = nullptr;
    resetState();
}

}  // namespace engine
