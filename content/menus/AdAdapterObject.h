#pragma once
// The ad adapter as the menus place it: an "FBAds" object, kept across
// scene loads by the adapter itself, on a canvas above every other with its
// "TansPanel" child, a dark panel over the whole screen. Each menu scene
// places one so that the adapter exists whichever menu the run starts in; a
// second copy removes itself.

#include "engine/core/World.h"

namespace content {

// The interstitial's placement id on the studio's ad network.
inline constexpr const char* kInterstitialPlacement = "kelvadra_interstitial";

engine::GameObject& placeAdAdapter(engine::World& world);

}  // namespace content
