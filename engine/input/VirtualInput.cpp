#include "engine/input/VirtualInput.h"

#include <algorithm>
#include <cmath>

namespace engine {

void VirtualInput::setAxis(std::string_view name, float value) {
    // A widget of zero size divides by zero; a NaN would spread through the
    // steering, so it reads as "centred" instead.
    const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
    auto it = axes_.find(name);
    if (it == axes_.end()) {
        axes_.emplace(std::string(name), clamped);
    } else {
        it->second = clamped;
    }
}

float VirtualInput::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

bool VirtualInput::hasAxis(std::string_view name) const { return axes_.find(name) != axes_.end(); }

}  // namespace engine
