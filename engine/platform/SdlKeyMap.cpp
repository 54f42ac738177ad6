/*
 * Maps SDL key codes to engine keys without keeping any state: letters, digits and F1 to F12 by
 * arithmetic, the rest by a switch. Key events enter through keyFromSdlKey, which settles the back
 * key by scan code and leaves everything else to the key code.
 */
#include "engine/platform/SdlKeyMap.h"

#include <SDL_keycode.h>
#include <SDL_scancode.h>

namespace engine {

std::optional<Key> keyFromSdlKeycode(int32_t code) {
    // The offset within SDL's run is added to the engine's first key: SDLK_c is 2 past SDLK_a,
    // giving Key::A + 2. This and the next two lines need the Key enum to keep its letters, digits
    // and function keys consecutive and in order.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    // The keypad's Enter counts as Return; the other keypad keys have codes of their own and give
    // nullopt.
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_MINUS: return Key::Minus;
    case SDLK_EQUALS: return Key::Equals;
    case SDLK_COMMA: return Key::Comma;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_SLASH: return Key::Slash;
    case SDLK_SEMICOLON: return Key::Semicolon;
    case SDLK_QUOTE: return Key::Quote;
    case SDLK_LEFTBRACKET: return Key::LeftBracket;
    case SDLK_RIGHTBRACKET: return Key::RightBracket;
    case SDLK_BACKSLASH: return Key::Backslash;
    case SDLK_BACKQUOTE: return Key::BackQuote;
    default: return std::nullopt;
    }
}

std::optional<Key> keyFromSdlKey(int32_t keycode, int32_t scancode) {
    // Checked first, so the back key wins whatever key code comes with it.
    if (scancode == SDL_SCANCODE_AC_BACK) return Key::Escape;
    return keyFromSdlKeycode(keycode);
}

}  // namespace engine
