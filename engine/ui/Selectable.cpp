#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"

namespace engine {

Graphic* Selectable::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return getComponent<Graphic>();
}

void Selectable::refreshVisuals() {
    if (Graphic* g = target()) g->setTint(!interactable ? disabledColor : isPressed() ? pressedColor : normalColor);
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
    presses_ = 0;
    refreshVisuals();
}

}  // namespace engine
