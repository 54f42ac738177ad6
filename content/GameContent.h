#pragma once
// Everything the program needs from the game's content: the scenes and
// templates it registers, and the scene the game opens first.

#include <string>

namespace engine {
class Engine;
}

namespace content {

// Registers every scene and template of the game with the engine. The
// engine's test and demo scenes are not among them (content/testscenes/TestScenes.h).
// Level files are read and checked here: a bad one throws LevelFileError
// (the program exits 2).
void registerAll(engine::Engine& engine);
// The scene the program opens when no --scene is given.
std::string startScene();
// A run that opens `scene` directly: a level sets the run's current level
// and scene as the level selection does, so Restart and the level's rules
// see that level.
void prepareToOpen(const std::string& scene);

}  // namespace content
