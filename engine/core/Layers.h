#pragma once
// The 32 object layers and their names, shared by physics (which layers
// collide, ray masks) and rendering (camera culling masks). Layers 0 to 7 are
// the engine's; a game names the others once, at start-up.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUi = 5;

    // Gives `layer` (8 to 31) a name; false, with an error logged, for a bad
    // index or a name already used by another layer.
    static bool define(int layer, std::string_view name);
    // The layer's index, or -1 for a name no layer has.
    static int nameToLayer(std::string_view name);
    // "" for an unnamed layer.
    static std::string_view layerToName(int layer);
    // A mask with the bits of the named layers; unknown names are logged and skipped.
    static uint32_t mask(std::initializer_list<std::string_view> names);
    // Forgets the game's names (tests).
    static void resetToEngineLayers();

private:
    static std::array<std::string, kCount>& names();
};

}  // namespace engine
