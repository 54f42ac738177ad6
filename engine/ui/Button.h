#pragma once
// A push button: onPointerDown when pressed, onPointerUp when released, and
// onClick when released over the button itself; the confirm key works it the
// same way while it has the focus.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    static const FieldTable& fieldTable();
    const FieldTable& fields() const override { return fieldTable(); }

    UiEvent<> onClick;
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;

protected:
    void pressed(const PointerEvent&) override { onPointerDown.invoke(); }
    void released(const PointerEvent&, bool) override { onPointerUp.invoke(); }
    void clicked(const PointerEvent&) override { onClick.invoke(); }
    bool takesKeyPress() const override { return true; }
};

}  // namespace engine
