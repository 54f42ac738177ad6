#pragma once
// The aiming probe on the gun camera: each frame, after everything has moved,
// it casts a ray straight ahead; over a ship or an emplacement it shows the
// crosshair object and publishes the enemy's name in TutorialScript.enemyName,
// over anything else, or over nothing at all, it hides the crosshair and
// clears the name, as it does when its scene opens or goes. It also
// publishes where the ray points, so the sights on the screen can sit where
// the gun will hit.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/glm.hpp>

class CameraScript : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    // Found by the name "crossHair" when the probe wakes; without one the
    // probe still publishes names but shows nothing.
    engine::Ref<engine::GameObject> crossHair;
    float crossHairYPos = 0.0f;  // local height the crosshair is placed at, set at start

    // Where the live probe points: the ray's hit, or kAimReach metres along it
    // when it meets nothing. aimValid is false while no probe runs.
    static constexpr float kAimReach = 300.0f;
    static glm::vec3 aimPoint;
    static bool aimValid;

    void awake() override;
    void onDestroy() override;
    void start() override;
    void lateUpdate() override;
};
