#pragma once
// A small harbour scene that shows the engine at work: a buoy bobbing on the
// swell, a lighthouse that flashes on a delayed call, and a pilot boat that
// sails its round as a routine.

namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* kHarbourSceneName = "Harbour";

void registerHarbourScene(engine::Engine& engine);

}  // namespace content
