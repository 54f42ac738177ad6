#pragma once
// The engine key for a key code of the window library (SDL), by the
// character or function the key stands for; the phone's back key reads as
// Escape. nullopt for keys the engine does not know.

#include <cstdint>
#include <optional>

#include "engine/input/Key.h"

namespace engine {

std::optional<Key> keyFromSdlKeycode(int32_t keycode);
// A key event's key from both its key code and its scan code (the key's place):
// the back key reads as Escape by either, since some phones and keyboard
// layouts give it a scan code and no matching key code; every other key goes
// by its key code, so a player's layout is honoured.
std::optional<Key> keyFromSdlKey(int32_t keycode, int32_t scancode);

}  // namespace engine
