#pragma once
// The twenty level scenes, "Level1" to "Level20", built by one level builder
// from the level table, and the "Loading" scene that opens them.

#include <string>

namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* kLoadingSceneName = "Loading";
inline constexpr float kSurfaceHeight = 29.0f;

void registerLevelScenes(engine::Engine& engine);
void registerLoadingScene(engine::Engine& engine);
std::string levelSceneName(int level);

}  // namespace content
