#pragma once
// The garage ("TrainSelection"): the six submarines on a lit stage, one at a
// time, with their figures, prices, the buy and play buttons and the coin
// balance.

#include "engine/runtime/Engine.h"

namespace content {

// Registers the garage scene and the sparkle it shows on every refresh.
void registerGarageScene(engine::Engine& engine);

}  // namespace content
