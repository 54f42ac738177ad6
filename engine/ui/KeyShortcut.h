#pragma once
// A key that works a button on the same object as a press would: the button's
// onPointerDown when the key goes down, its onPointerUp and onClick when it
// comes up. A gamepad works it too, through the keys its buttons stand for
// (see InputTranslator). Only keys: the mouse stays with the on-screen
// controls and the camera, so a drag never works a shortcut. Nothing happens
// while the object is inactive or the button is not interactable.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Key.h"

namespace engine {

class KeyShortcut : public Component {
public:
    static const FieldTable& fieldTable();
    const FieldTable& fields() const override { return fieldTable(); }

    std::string key;  // a key name as keyName gives it ("Space", "F"); empty: none

    void update() override;

    // Every key name, for the field's choices.
    static std::vector<std::string> keyNames();

private:
    bool held_ = false;
};

}  // namespace engine
