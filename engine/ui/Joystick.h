#pragma once
// The on-screen joystick: pressing inside its rectangle and dragging sets the
// virtual axes (by default "Horizontal" and "Vertical") to the offset over
// `radius`, -1 to 1, and moves the handle the same share of its travel, so a
// knob on a round base stays inside the base at full deflection; letting go
// centres the handle and the axes again.

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Joystick : public Component, public PointerHandler {
public:
    Ref<RectTransform> handle;  // a child anchored at the centre
    float radius = 0.0f;        // canvas units; 0: half the smaller side of the rectangle
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    // Runs each time a finger or the mouse takes the stick.
    UiEvent<> onPointerDown;

    // The stick's position, each component -1 to 1.
    glm::vec2 value() const { return value_; }
    // How far the handle's centre may move from the base's, in canvas units:
    // half the base's smaller side less half the handle's, never below 0.
    float handleTravel() const;

    void onUiPointerDown(const PointerEvent& e) override {
        follow(e);
        onPointerDown.invoke();
    }
    void onUiDrag(const PointerEvent& e) override { follow(e); }
    void onUiPointerUp(const PointerEvent&, bool) override { set({0, 0}); }
    void onDisable() override { set({0, 0}); }

private:
    float effectiveRadius() const;
    void follow(const PointerEvent& e);
    void set(glm::vec2 value);

    glm::vec2 value_{0.0f};
};

}  // namespace engine
