/*
 * Swings the object's height on a sine about the height it has when start() runs, leaving x and z
 * alone.
 */
#include "content/demo/Buoy.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace content {

void Buoy::start() { restHeight_ = transform().position().y; }

void Buoy::update() {
    constexpr double kTwoPi = 6.283185307179586;
    glm::vec3 p = transform().position();
    // The height comes from the rest height, not the last frame's, so no error builds up. With the
    // defaults the crest, 0.4 m up, comes at 0.75 s.
    p.y = restHeight_ + amplitude * static_cast<float>(std::sin(kTwoPi * world().time().time() / period));
    transform().setPosition(p);
}

}  // namespace content
