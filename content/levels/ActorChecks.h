#pragma once
// What a level's set-pieces need from the rest of the scene, checked once the
// whole level is built and its objects switched: the object named
// "Destination" an arrow points at, the template an attacker fires, the enemy
// an ambush brings in (placed switched off, or it would bring in nothing), the
// boat's "Capsule" and "tankCollider" that the triggers react to, and a target
// for every sentry. Throws LevelFileError naming the file, entry and field.

#include <utility>
#include <vector>

#include "content/levels/LevelFile.h"

namespace engine {
class GameObject;
class TemplateRegistry;
}  // namespace engine

namespace content {

void checkActors(const std::vector<std::pair<const Placement*, engine::GameObject*>>& built,
                 const engine::TemplateRegistry& templates);

}  // namespace content
