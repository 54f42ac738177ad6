#include "engine/platform/SdlGamepadVibrator.h"

#include <SDL.h>

namespace engine {

void SdlGamepadVibrator::start(int milliseconds) {
    lastRumbled_ = 0;
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // Only gamepads already open, as the window's input opens each one
        // that connects: opening one here would leave it to be closed again,
        // and closing the last reference stops its rumble at once.
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (!pad || !SDL_GameControllerHasRumble(pad)) continue;
        if (SDL_GameControllerRumble(pad, 0xFFFF, 0xFFFF, static_cast<Uint32>(milliseconds)) == 0) ++lastRumbled_;
    }
}

}  // namespace engine
