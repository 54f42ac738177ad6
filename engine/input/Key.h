#pragma once
// Keyboard keys the engine knows, independent of any window library, and their
// names as written in input scripts and logs ("Escape", "UpArrow", "A", "Digit1").

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Escape, Space, Return, Tab, Backspace, Delete, Insert,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    PageUp, PageDown, Home, End,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Comma, Period, Slash, Semicolon, Quote,
    LeftBracket, RightBracket, Backslash, BackQuote,
    // The gamepad's bottom face button, which no keyboard has: the confirm of
    // focused buttons (the same button also holds LeftControl, the machine gun).
    GamepadSouth,
    // Keep GamepadSouth last, or move kKeyCount with the new last key.
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::GamepadSouth) + 1;

// The key's name, exactly as parseKeyName accepts it; "Unknown" for a value
// outside the enum.
std::string_view keyName(Key key);

// The key with this exact (case-sensitive) name, or nullopt.
std::optional<Key> parseKeyName(std::string_view name);

}  // namespace engine
