/*
 * Shares one settings object across the program.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

RenderSettings& RenderSettings::current() {
    static RenderSettings settings;
    return settings;
}

// Overwrites in place, so references already held stay valid.
void RenderSettings::reset() { current() = RenderSettings{}; }

}  // namespace engine
