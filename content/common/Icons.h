#pragma once
// Small pictures drawn by code for the game's buttons.

#include <memory>

#include "engine/ui/Sprite.h"

namespace content::icons {

// A loudspeaker with sound waves, or struck through.
std::shared_ptr<engine::Sprite> soundOn();
std::shared_ptr<engine::Sprite> soundOff();

}  // namespace content::icons
