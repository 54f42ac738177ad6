#pragma once
// The base of widgets the player presses (buttons, sliders, scroll bars): an
// interactable switch and a colour tint on the target graphic (the Graphic
// on the same object unless another is given) that shows normal, pressed and
// disabled states. A widget that is not interactable ignores the pointer.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // null: the Graphic on this object
    Color normalColor = Color::white();
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);

    bool isPressed() const { return presses_ > 0; }
    Graphic* target() const;

    // Puts the tint (and, for sliders and bars, the handle) in line with the
    // state; the UI calls it each frame before drawing.
    virtual void refreshVisuals();

    void onUiPointerDown(const PointerEvent& e) final;
    void onUiDrag(const PointerEvent& e) final;
    void onUiPointerUp(const PointerEvent& e, bool canceled) final;
    void onUiClick(const PointerEvent& e) final;
    void onDisable() override;

protected:
    virtual void pressed(const PointerEvent&) {}
    virtual void dragged(const PointerEvent&) {}
    virtual void released(const PointerEvent&, bool) {}
    virtual void clicked(const PointerEvent&) {}

private:
    int presses_ = 0;
};

}  // namespace engine
