/*
 * Filters pointer and confirm key events before they reach a widget's pressed(), dragged(),
 * released() and clicked() hooks. Pointer and key presses share one count, which drives the
 * pressed tint and lets a release through only after a press.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Graphic* Selectable::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return getComponent<Graphic>();
}

void Selectable::refreshVisuals() {
    if (Graphic* g = target())
        g->setTint(!interactable ? disabledColor : isPressed() ? pressedColor : focused_ ? focusedColor : normalColor);
}

PointerEvent Selectable::keyEvent() const {
    glm::vec2 centre{0.0f};
    if (auto* rt = getComponent<RectTransform>()) {
        glm::vec3 c[4];
        rt->worldCorners(c);
        // Corners 0 and 2 are opposite, so their average is the centre even when the element is
        // rotated.
        centre = (glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f;
    }
    return {kKeyPointer, centre, centre, {0, 0}};
}

bool Selectable::keyPress() {
    if (!interactable || !takesKeyPress()) return false;
    ++presses_;
    pressed(keyEvent());
    return true;
}

void Selectable::keyRelease(bool canceled) {
    // A widget switched off while held has let go already.
    if (presses_ == 0) return;
    --presses_;
    // The count has already gone down, so a widget made non-interactable while held doesn't stay
    // pressed.
    if (!interactable) return;
    const PointerEvent e = keyEvent();
    released(e, canceled);
    if (!canceled) clicked(e);
}

void Selectable::onUiPointerDown(const PointerEvent& e) {
    if (!interactable) return;
    ++presses_;
    pressed(e);
}

void Selectable::onUiDrag(const PointerEvent& e) {
    if (interactable && presses_ > 0) dragged(e);
}

void Selectable::onUiPointerUp(const PointerEvent& e, bool canceled) {
    if (presses_ == 0) return;
    --presses_;
    if (interactable) released(e, canceled);
}

void Selectable::onUiClick(const PointerEvent& e) {
    if (interactable) clicked(e);
}

void Selectable::onDisable() {
    // Forgets held presses, so a release that arrives after disabling is ignored.
    presses_ = 0;
    refreshVisuals();
}

}  // namespace engine
