/*
 * Polls one key each update and replays it as a button press, with held_ linking the press to its
 * release.
 */
#include "engine/ui/KeyShortcut.h"

#include "engine/core/FieldTable.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"

namespace engine {

std::vector<std::string> KeyShortcut::keyNames() {
    // The empty name comes first so that the field can be set to no key.
    std::vector<std::string> names{""};
    for (size_t k = 0; k < kKeyCount; ++k) names.emplace_back(keyName(static_cast<Key>(k)));
    return names;
}

const FieldTable& KeyShortcut::fieldTable() {
    static const FieldTable table = FieldTable::of<KeyShortcut>("KeyShortcut").field("key", &KeyShortcut::key).oneOf(keyNames());
    return table;
}

void KeyShortcut::update() {
    const std::optional<Key> k = parseKeyName(key);
    Button* button = getComponent<Button>();
    if (!k || !button) return;
    const Input& input = Engine::current().input();
    if (input.getKeyDown(*k) && button->interactable && !held_) {
        held_ = true;
        button->onPointerDown.invoke();
    }
    // Released, or the key went down and up within one frame.
    if (held_ && (input.getKeyUp(*k) || !input.getKey(*k))) {
        held_ = false;
        button->onPointerUp.invoke();
        // A button disabled while held still gets its onPointerUp but no click; the flag is read
        // after that event, so its handlers can also prevent the click.
        if (button->interactable) button->onClick.invoke();
    }
}

}  // namespace engine
