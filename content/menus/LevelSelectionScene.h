#pragma once
// The "LevelSelection" scene: the twenty levels as buttons on three pages,
// the coin total, the unlock-all purchase and the way back to the garage.

namespace engine {
class Engine;
}

namespace content {

void registerLevelSelectionScene(engine::Engine& engine);

}  // namespace content
