#pragma once
// The built scene as text, for designers checking a level and for tests: the
// object tree in creation order, each object with its tag, layer, active flag
// and local pose, its components, and every declared field with its value,
// kind, unit, range and default.

#include <string>

namespace engine {

class World;

std::string describeScene(const World& world);

}  // namespace engine
