#pragma once
// Pointer events for any UI element that is not a widget (a swipe area, a
// picture that reacts to a touch): the same down, up and click events as a
// button, without its tint. The pointer finds it through a Graphic on its
// object or below it; for an invisible area, an Image with a clear colour.

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class PointerEvents : public Component, public PointerHandler {
public:
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;
    UiEvent<> onClick;

    void onUiPointerDown(const PointerEvent&) override { onPointerDown.invoke(); }
    void onUiPointerUp(const PointerEvent&, bool) override { onPointerUp.invoke(); }
    void onUiClick(const PointerEvent&) override { onClick.invoke(); }
};

}  // namespace engine
