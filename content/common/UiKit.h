#pragma once
// The small vocabulary content builds its screens from: canvases, panels,
// labels and buttons bound to a method by name, laid out on the 1280 x 800
// reference screen.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/render/Color.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui {

// The game's one look, shared by the HUD, the level's pages and the menus.
namespace look {
inline const engine::Color kNavy(0.02f, 0.08f, 0.14f, 0.88f);       // cards and pages
inline const engine::Color kPlate(0.02f, 0.08f, 0.14f, 0.62f);      // small HUD plates over the view
inline const engine::Color kButton(0.09f, 0.33f, 0.52f, 0.95f);     // an ordinary button
inline const engine::Color kGold(1.0f, 0.82f, 0.3f, 1.0f);          // titles, highlights, coins
inline const engine::Color kDanger(0.6f, 0.12f, 0.1f, 0.95f);       // losing, firing
inline const engine::Color kPale(0.75f, 0.85f, 0.95f, 1.0f);        // captions
// Corner radii in reference units: buttons, HUD plates and cards.
constexpr float kButtonCorner = 16.0f;
constexpr float kPlateCorner = 12.0f;
constexpr float kCardCorner = 28.0f;
}  // namespace look

// Where an element sits: anchors (0..1 of the parent), pivot, size and
// offset in reference units.
struct Place {
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 size{200.0f, 60.0f};
    glm::vec2 offset{0.0f, 0.0f};
    glm::vec2 pivot{0.5f, 0.5f};
};

// Anchored at a corner or edge, pivot on the same point.
Place at(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = glm::vec2(0.0f));

engine::GameObject& canvas(engine::World& world, const std::string& name, int sortOrder = 0);
// Makes `root` a canvas (a template's root, already named by its placement).
engine::GameObject& makeCanvas(engine::GameObject& root, int sortOrder = 0);
// A rectangle filling its parent, in one colour (clear: an invisible group).
engine::GameObject& panel(engine::World& world, engine::GameObject& parent, const std::string& name,
                          engine::Color color);
engine::Image& image(engine::World& world, engine::GameObject& parent, const std::string& name, const Place& place,
                     engine::Color color);
engine::Text& label(engine::World& world, engine::GameObject& parent, const std::string& name, const std::string& text,
                    const Place& place, float fontSize, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                    engine::Color color = engine::Color(1, 1, 1, 1));
// A button with a caption and rounded corners; the scene binds its click (a
// level file by name).
engine::Button& button(engine::World& world, engine::GameObject& parent, const std::string& name,
                       const std::string& caption, const Place& place,
                       engine::Color color = look::kButton);
// A picture laid on a button or plate: a sprite drawn by code, tinted, and
// never taking presses from the button under it. Give it a square place:
// the icons are square and are stretched to the place.
engine::Image& icon(engine::World& world, engine::GameObject& parent, const std::string& name,
                    std::shared_ptr<engine::Sprite> sprite, const Place& place,
                    engine::Color color = engine::Color(1, 1, 1, 1));
// A button with a caption that calls `method` on `target` when clicked.
engine::Button& button(engine::World& world, engine::GameObject& parent, const std::string& name,
                       const std::string& caption, const Place& place, engine::Component& target,
                       const std::string& method, engine::Color color = look::kButton);

}  // namespace content::ui
