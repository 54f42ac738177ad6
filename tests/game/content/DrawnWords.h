#pragma once
// The words on the screen as the UI draws them: each drawn label's glyphs
// mapped to screen pixels, in drawing order, for checks that no word crosses
// another.

#include <glm/vec2.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace testing_support {

struct Ink {
    std::string path;   // the label's object, from its root: "Pages/PausePage/Card/PauseTitle"
    engine::Rect rect;  // what its glyphs cover, screen pixels
};

inline std::string pathOf(const engine::Transform& t) {
    std::string p = t.gameObject().name();
    for (const engine::Transform* at = t.parent(); at; at = at->parent()) p = at->gameObject().name() + "/" + p;
    return p;
}

// The glyphs of a drawn label, mapped to the screen as the label draws them.
inline std::optional<engine::Rect> inkOf(const engine::Text& text) {
    const engine::TextBlock& block = text.layout();
    if (block.glyphs.empty() || text.color.a <= 0.0f) return std::nullopt;
    const engine::Rect r = text.rectTransform()->rect();
    const glm::mat4& m = text.transform().localToWorldMatrix();
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const engine::PlacedGlyph& g : block.glyphs)
        for (glm::vec2 corner : {glm::vec2(g.quad.xMin(), g.quad.yMin()), glm::vec2(g.quad.xMax(), g.quad.yMax())}) {
            const glm::vec2 p(m * glm::vec4(r.xMin() + corner.x, r.yMax() - corner.y, 0.0f, 1.0f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    return engine::Rect::fromMinMax(lo, hi);
}

inline void collectWords(const engine::Transform& t, std::vector<Ink>& out) {
    if (!t.gameObject().activeInHierarchy()) return;
    if (const auto* text = t.gameObject().getComponent<engine::Text>(); text && text->isActiveAndEnabled())
        if (auto ink = inkOf(*text)) out.push_back({pathOf(t), *ink});
    for (const engine::Transform* child : t.children()) collectWords(*child, out);
}

// Every word drawn now, in drawing order: canvases from the lowest, each
// tree in order, skipping whatever is switched off.
inline std::vector<Ink> drawnWords() {
    std::vector<Ink> out;
    for (engine::Canvas* canvas : engine::Canvas::rootCanvases()) collectWords(canvas->transform(), out);
    return out;
}

// Overlapping by more than half a pixel each way.
inline bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
}

inline bool under(const std::string& path, const std::string& prefix) { return path.rfind(prefix + "/", 0) == 0; }

// The two screen shapes every page is checked at: the desktop window and a
// wide phone.
inline constexpr std::array<glm::ivec2, 2> kScreenShapes{glm::ivec2(1280, 800), glm::ivec2(2340, 1080)};

// A case's test name from its screen shape and its own name: "PausePage_2340x1080".
template <class Info>
std::string shapeAndName(const Info& info) {
    const glm::ivec2 s = std::get<0>(info.param);
    return std::string(std::get<1>(info.param).name) + "_" + std::to_string(s.x) + "x" + std::to_string(s.y);
}

}  // namespace testing_support
