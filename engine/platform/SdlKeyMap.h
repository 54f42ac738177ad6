#pragma once
// The engine key for a key code of the window library (SDL), by the
// character or function the key stands for; the phone's back key reads as
// Escape. nullopt for keys the engine does not know.

#include <cstdint>
#include <optional>

#include "engine/input/Key.h"

namespace engine {

std::optional<Key> keyFromSdlKeycode(int32_t keycode);

}  // namespace engine
