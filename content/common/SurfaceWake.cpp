#include "content/common/SurfaceWake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace content {

void SurfaceWake::lateUpdate() {
    auto* foam = getComponent<engine::ParticleSystem>();
    if (!foam) return;
    engine::Transform& t = transform();
    const engine::Transform* hull = t.parent();
    const float hullHeight = hull ? hull->position().y : t.position().y;
    const bool onSurface = hullHeight >= waterLevel - reach;
    foam->rateOverDistance = onSurface ? foamPerMetre : 0.0f;
    // A little over the sheet, so that the foam is not lost in it.
    glm::vec3 p = t.position();
    p.y = waterLevel + 0.06f;
    t.setPosition(p);
}

}  // namespace content
