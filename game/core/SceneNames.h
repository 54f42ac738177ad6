#pragma once
// Tags and object names that components look up in a scene, declared once;
// scenes and level files must carry them exactly.

#include <string_view>

namespace SceneNames {
inline constexpr std::string_view PlayerTag = "Player";
inline constexpr std::string_view ObstacleTag = "Obstacle";
inline constexpr std::string_view HazardTag = "New tag";
inline constexpr std::string_view BinocularCameraTag = "BinocularCamera";
}  // namespace SceneNames
