#pragma once
// Everything the program needs from the game's content: the scenes and
// templates it registers, and the scene the game opens first.

#include <string>

namespace engine {
class Engine;
}

namespace content {

// Registers every scene and template with the engine.
void registerAll(engine::Engine& engine);
// The scene the program opens when no --scene is given.
std::string startScene();

}  // namespace content
