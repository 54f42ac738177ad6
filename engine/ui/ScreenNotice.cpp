/*
 * Shows one text on a dark card near the bottom of the screen and lets it fade by itself. show()
 * only stores the text and the time; no timer runs, as opacity() works out what is left from the
 * clock whenever current() or drawOnTop() asks. The renderer holds the object from constructor to
 * destructor, so it must outlive it.
 */
#include "engine/ui/ScreenNotice.h"

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/render/OverlayBuilder.h"
#include "engine/render/TextLayout.h"
#include "engine/runtime/Engine.h"

namespace engine {

ScreenNotice::ScreenNotice(RenderSystem& render) : render_(render) { render_.addOverlayProvider(*this); }

ScreenNotice::~ScreenNotice() { render_.removeOverlayProvider(*this); }

double ScreenNotice::now() {
    // With no engine the clock reads 0, so a notice shown then stays fully opaque for as long as
    // there is none.
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->time().unscaledTime() : 0.0;
}

void ScreenNotice::show(std::string text) {
    text_ = std::move(text);
    shownAt_ = now();
}

float ScreenNotice::opacity() const {
    if (text_.empty()) return 0.0f;
    const double left = kShownSeconds - (now() - shownAt_);
    if (left <= 0.0) return 0.0f;
    // The cap holds 1 until 0.6 s are left; 2.2 s after show(), 0.3 s are left and this gives 0.5.
    return static_cast<float>(std::min(1.0, left / kFadeSeconds));
}

std::string ScreenNotice::current() const { return opacity() > 0.0f ? text_ : std::string(); }

void ScreenNotice::drawOnTop(OverlayBuilder& overlay) {
    const float alpha = opacity();
    if (alpha <= 0.0f) return;
    std::shared_ptr<Font> font = Font::defaultFont();
    if (!font) return;
    // Sized by the screen's height, as the canvases are, so it reads the
    // same on a phone and in a desktop window.
    const glm::vec2 screen(overlay.screen());
    const float fontSize = std::max(14.0f, screen.y * 0.034f);
    const float padX = fontSize * 1.1f, padY = fontSize * 0.55f;
    const glm::vec2 room(screen.x * 0.9f - 2.0f * padX, fontSize * 4.0f);
    TextStyle style;
    style.fontSize = fontSize;
    style.alignment = TextAnchor::UpperLeft;
    const TextBlock block = TextLayout::layout(*font, text_, room, style);
    const glm::vec2 box(block.size.x + 2.0f * padX, block.size.y + 2.0f * padY);
    // Overlay y runs down from the top, so the lower edge stays at 86% of the height and a taller
    // text grows upward.
    const Rect card((screen.x - box.x) * 0.5f, screen.y * 0.86f - box.y, box.x, box.y);
    const glm::mat3 identity(1.0f);
    const Rect whole(0, 0, 1, 1);
    overlay.rect(card, identity, whole, Color(0.03f, 0.05f, 0.08f, 0.86f * alpha), nullptr);
    const Color ink(1.0f, 1.0f, 1.0f, alpha);
    for (const PlacedGlyph& g : block.glyphs) {
        const Rect q(card.x + padX + g.quad.x, card.y + padY + g.quad.y, g.quad.width, g.quad.height);
        overlay.rect(q, identity, g.uv, ink, block.atlas);
    }
}

}  // namespace engine
