/*
 * Draws a small overlay afresh on each onGUI call from two pieces of state: a white texture that
 * start makes and the current setColor tints, and an angle that update advances by elapsed time,
 * 30 degrees a second by default.
 */
#include "content/testscenes/ShowcaseHud.h"

#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Gui.h"

namespace content {

void ShowcaseHud::start() { white_ = engine::Texture::solid("HudWhite", engine::Color::white()); }

void ShowcaseHud::update() { angle_ += degreesPerSecond * world().time().deltaTime(); }

void ShowcaseHud::onGUI() {
    using engine::Gui;
    using engine::Rect;
    const glm::ivec2 s = Gui::screenSize();
    const float w = static_cast<float>(s.x), h = static_cast<float>(s.y);
    const float spread = 40.0f;

    // Health bar: red under green, the green cut to what is left.
    Gui::setColor(engine::Color(255, 0, 0, 1));
    Gui::drawTexture(Rect(w * 0.5f - 100, 20, 200, 16), white_);
    Gui::setColor(engine::Color(0.2f, 0.9f, 0.3f, 1));
    Gui::drawTexture(Rect(w * 0.5f - 100, 20, 130, 16), white_);
    Gui::setColor(engine::Color::white());
    Gui::box(Rect(w * 0.5f - 100, 42, 200, 30), "Immediate GUI");

    // The crosshair, turned about the centre; this GUI state ends with the call.
    Gui::setColor(engine::Color(1, 1, 1, 0.9f));
    // Comes after the health bar and caption so that they stay upright; the four bars drawn below
    // it all turn together.
    Gui::rotateAroundPivot(angle_, {w * 0.5f, h * 0.5f});
    const auto style = engine::GuiStyle::withBackground(white_);
    // The extra 14 is the bar's own length, so its inner end stops 40 pixels from the centre, like
    // the bar below.
    Gui::box(Rect(w * 0.5f - 1.5f, h * 0.5f - spread - 14, 3, 14), style);
    Gui::box(Rect(w * 0.5f - 1.5f, h * 0.5f + spread, 3, 14), style);
    Gui::box(Rect(w * 0.5f - spread - 14, h * 0.5f - 1.5f, 14, 3), style);
    Gui::box(Rect(w * 0.5f + spread, h * 0.5f - 1.5f, 14, 3), style);
}

}  // namespace content
