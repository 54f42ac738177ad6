#pragma once
// A level lays out its intended way as marker objects named "Route1",
// "Route2"... in sailing order, from the spawn towards the goal. The autopilot
// sails them; the level tests check them.

#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace RouteMarkers {

// The markers in order, up to the first number the level does not have.
std::vector<engine::GameObject*> inOrder(const engine::World& world);

}  // namespace RouteMarkers
