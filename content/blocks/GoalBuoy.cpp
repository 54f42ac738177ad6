#include "content/blocks/GoalBuoy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/player/SubmarineMovement.h"

namespace content {

void GoalBuoy::start() {
    engine::Transform* buoy = transform().find(kBuoyName);
    engine::Transform* mooring = transform().find(kMooringName);
    if (!buoy || !mooring) return;
    // Rings stand upright and unscaled, so height above the goal in the world
    // is height in its own frame.
    const float above = SubmarineMovement::kSurfaceHeight - transform().position().y;
    if (above <= kRimHeight) return;
    buoy->setLocalPosition({0.0f, above, 0.0f});
    mooring->setLocalPosition({0.0f, kRimHeight, 0.0f});
    mooring->setLocalScale({1.0f, above - kRimHeight, 1.0f});
}

}  // namespace content
