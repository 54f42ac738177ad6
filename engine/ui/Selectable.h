#pragma once
// The base of widgets the player presses (buttons, sliders, scroll bars): an
// interactable switch and a colour tint on the target graphic (the Graphic
// on the same object unless another is given) that shows normal, focused,
// pressed and disabled states. A widget that is not interactable ignores the
// pointer and the confirm key.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
public:
    // The pointer id of a press made with the confirm key.
    static constexpr int kKeyPointer = -2;

    bool interactable = true;
    Ref<Graphic> targetGraphic;  // null: the Graphic on this object
    Color normalColor = Color::white();
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    // Shown while the keyboard or gamepad focus is on the widget (the UI also
    // draws a frame round it); brighter than normal on the white of a caption.
    Color focusedColor = Color(1.0f, 0.93f, 0.6f, 1.0f);

    bool isPressed() const { return presses_ > 0; }
    Graphic* target() const;

    // Set by the UI's focus navigation while the focus is shown on this widget.
    bool isFocused() const { return focused_; }
    void setFocused(bool focused) { focused_ = focused; }
    // The confirm key (Return, the gamepad's bottom button) on the focused
    // widget: a press at its centre, then a release that clicks unless
    // canceled. False, and nothing happens, when the widget is not
    // interactable or takes no key press (sliders and bars need a pointer).
    bool keyPress();
    void keyRelease(bool canceled);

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
    virtual bool takesKeyPress() const { return false; }

private:
    PointerEvent keyEvent() const;

    int presses_ = 0;
    bool focused_ = false;
};

}  // namespace engine
