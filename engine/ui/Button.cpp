#include "engine/ui/Button.h"

#include "engine/ui/CallField.h"

namespace engine {

// A level file binds the click, and the press and release for hold-to-fire
// buttons, to methods of other objects.
const FieldTable& Button::fieldTable() {
    static const FieldTable table = FieldTable::of<Button>("Button")
                                        .field("interactable", &Button::interactable)
                                        .field("onClick", &Button::onClick)
                                        .field("onPointerDown", &Button::onPointerDown)
                                        .field("onPointerUp", &Button::onPointerUp);
    return table;
}

}  // namespace engine
