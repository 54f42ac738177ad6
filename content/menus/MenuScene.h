#pragma once
// The title screen ("Menu"): a submarine glides in on the surface, stops,
// trains its deck gun and fires while the camera settles and the menu fades
// in; then the coin balance, Play (the garage) and the exit prompt on the
// back key. The boat then turns slowly on the spot and a drag over it spins it.

namespace engine {
class Engine;
}

namespace content {

void registerMenuScene(engine::Engine& engine);

}  // namespace content
