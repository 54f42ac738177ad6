#include "engine/input/Key.h"

#include <array>

namespace engine {

namespace {

// Indexed by the enum's value, so the order must follow the enum; the
// static_assert below catches a key added to one list and not the other.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4",
    "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Escape", "Space", "Return", "Tab", "Backspace", "Delete", "Insert",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "PageUp", "PageDown", "Home", "End",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Minus", "Equals", "Comma", "Period", "Slash", "Semicolon", "Quote",
    "LeftBracket", "RightBracket", "Backslash", "BackQuote",
    "GamepadSouth",
};

static_assert(kKeyNames.back() == "GamepadSouth", "kKeyNames must follow the Key enum");

}  // namespace

std::string_view keyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kKeyNames.size() ? kKeyNames[index] : std::string_view("Unknown");
}

std::optional<Key> parseKeyName(std::string_view name) {
    // About eighty names, parsed only when a script loads: a scan is enough.
    for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    }
    return std::nullopt;
}

}  // namespace engine
