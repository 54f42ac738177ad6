/*
 * Keeps the process-wide array of layer names, indexed by layer number, with an empty string for
 * an unnamed layer. Naming a layer first goes through the same lookup that mask uses, which keeps
 * names unique. Resetting rewrites the array in place.
 */
#include "engine/core/Layers.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kFirstGameLayer = 8;

void setEngineNames(std::array<std::string, Layers::kCount>& n) {
    n.fill("");
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
}
}  // namespace

std::array<std::string, Layers::kCount>& Layers::names() {
    static std::array<std::string, kCount> n = [] {
        std::array<std::string, kCount> init;
        setEngineNames(init);
        return init;
    }();
    return n;
}

bool Layers::define(int layer, std::string_view name) {
    if (layer < kFirstGameLayer || layer >= kCount || name.empty()) {
        Log::error("Layer " + std::to_string(layer) + " cannot be named '" + std::string(name) +
                   "': game layers are 8 to 31 and need a name");
        return false;
    }
    int existing = nameToLayer(name);
    // Giving a layer the name it already has passes; naming layer 9 "Water" fails, as layer 4
    // holds it.
    if (existing >= 0 && existing != layer) {
        Log::error("Layer name '" + std::string(name) + "' is already layer " + std::to_string(existing));
        return false;
    }
    names()[static_cast<size_t>(layer)] = std::string(name);
    return true;
}

int Layers::nameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match layer 3.
    if (name.empty()) return -1;
    auto& n = names();
    for (int i = 0; i < kCount; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

// The view points into the table, so renaming or resetting layers can invalidate it.
std::string_view Layers::layerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return names()[static_cast<size_t>(layer)];
}

uint32_t Layers::mask(std::initializer_list<std::string_view> layerNames) {
    uint32_t bits = 0;
    for (std::string_view name : layerNames) {
        int layer = nameToLayer(name);
        if (layer < 0) {
            Log::error("No layer is named '" + std::string(name) + "'");
            continue;
        }
        // Layers 4 and 5 give 0x30; the unsigned 1 keeps a shift to bit 31 well defined.
        bits |= 1u << static_cast<unsigned>(layer);
    }
    return bits;
}

void Layers::resetToEngineLayers() { setEngineNames(names()); }

}  // namespace engine
