/*
 * Keeps its object behind and above a target, easing its heading and height towards the target's
 * each frame while the horizontal distance stays fixed. It runs in lateUpdate and does nothing
 * while there is no target.
 */
#include "engine/render/SmoothFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Eases an angle in degrees towards another along the shorter way round.
float lerpAngle(float from, float to, float t) {
    // From 350 to 10 the raw difference is -340, which becomes +20, so the turn goes forward
    // through 360. The result may pass 360, which does no harm to a rotation.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return from + delta * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void SmoothFollow::lateUpdate() {
    GameObject* t = target.get();
    // The tag is searched only while the target is null; what is found is kept for later frames.
    if (!t && !targetTag.empty()) {
        t = world().findWithTag(targetTag);
        target = t;
    }
    if (!t) return;
    Transform& self = transform();
    const Transform& goal = t->transform();
    const float dt = world().time().deltaTime();

    const float wantedYaw = goal.eulerAngles().y;
    const float wantedHeight = goal.position().y + height;
    // Damping times frame time is the share of the gap closed: 3 per second at 0.02 s closes 6%.
    const float yaw = lerpAngle(self.eulerAngles().y, wantedYaw, rotationDamping * dt);
    const float y = self.position().y + (wantedHeight - self.position().y) * std::clamp(heightDamping * dt, 0.0f, 1.0f);

    // Steps back along the eased yaw, then replaces the height with the eased one. The position
    // must be set before lookAt, which aims from it.
    glm::vec3 p = goal.position() - Transform::fromEuler({0, yaw, 0}) * glm::vec3(0, 0, 1) * distance;
    p.y = y;
    self.setPosition(p);
    self.lookAt(goal.position());
}

const FieldTable& SmoothFollow::fieldTable() {
    static const FieldTable table = FieldTable::of<SmoothFollow>("SmoothFollow")
                                        .field("target", &SmoothFollow::target)
                                        .field("targetTag", &SmoothFollow::targetTag)
                                        .field("distance", &SmoothFollow::distance, "m", 0, 1000)
                                        .field("height", &SmoothFollow::height, "m", -1000, 1000)
                                        .field("heightDamping", &SmoothFollow::heightDamping, "per s", 0, 100)
                                        .field("rotationDamping", &SmoothFollow::rotationDamping, "per s", 0, 100);
    return table;
}

}  // namespace engine
