/*
 * Looks markers up by number from 1 until a lookup finds nothing: with Route1, Route2 and Route4
 * present, only the first two are returned.
 */
#include "game/core/RouteMarkers.h"

#include "engine/core/World.h"

#include <string>

namespace RouteMarkers {

namespace {
std::string name(int i) { return "Route" + std::to_string(i); }
}  // namespace

std::vector<engine::GameObject*> inOrder(const engine::World& world) {
    std::vector<engine::GameObject*> markers;
    for (int i = 1; engine::GameObject* marker = world.find(name(i)); ++i) markers.push_back(marker);
    return markers;
}

}  // namespace RouteMarkers
