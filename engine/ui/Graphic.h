#pragma once
// The base of UI elements that draw (images, text): a colour, whether the
// pointer can hit it, and the geometry it adds to the screen overlay. It
// needs a RectTransform on its object, which gives its rectangle; without one
// it draws nothing and cannot be hit.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/OverlayBuilder.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;  // false lets the pointer through to what lies below

    RectTransform* rectTransform() const;

    // A multiplier the widget's button or slider sets to show its state
    // (pressed, disabled); the game's own colour stays untouched.
    Color tint() const { return tint_; }
    void setTint(Color tint) { tint_ = tint; }

    // Adds this element to the overlay; the screen's height turns the UI's
    // bottom-left pixels into the overlay's top-left ones.
    virtual void draw(OverlayBuilder& overlay) = 0;
    // Whether a screen point falls on this element.
    virtual bool hit(glm::vec2 screenPoint) const;

protected:
    // A point of the element's own space, in overlay pixels.
    static glm::vec2 toOverlay(const glm::mat4& localToWorld, glm::vec2 local, float screenHeight);

private:
    Color tint_ = Color::white();
};

}  // namespace engine
