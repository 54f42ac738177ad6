#pragma once
// What a UI component implements to hear the pointer: the UI sends a press to
// the first component with this interface on the topmost element under the
// pointer or on one of its ancestors, then the drag, release and click of
// that press to the same component. The mouse counts as pointer -1; a touch
// uses its finger id. Positions are screen pixels from the bottom-left.

#include <glm/vec2.hpp>

namespace engine {

struct PointerEvent {
    int pointerId = -1;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};  // movement since the last event of this press
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onUiPointerDown(const PointerEvent&) {}
    virtual void onUiDrag(const PointerEvent&) {}
    // Sent when the press ends; `canceled` when the system took the touch away.
    virtual void onUiPointerUp(const PointerEvent&, bool canceled) { (void)canceled; }
    // Sent after the up when the press ended over the same component.
    virtual void onUiClick(const PointerEvent&) {}
};

}  // namespace engine
