#pragma once
// The aiming probe on the gun camera: each frame, after everything has moved,
// it casts a ray straight ahead; over a ship or an emplacement it shows the
// crosshair object and publishes the enemy's name in TutorialScript.enemyName,
// over anything else it hides the crosshair and clears the name. A ray that
// meets nothing changes nothing.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class CameraScript : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    // Found by the name "crossHair" when the probe wakes; without one the
    // probe still publishes names but shows nothing.
    engine::Ref<engine::GameObject> crossHair;
    float crossHairYPos = 0.0f;  // local height the crosshair is placed at, set at start

    void awake() override;
    void start() override;
    void lateUpdate() override;
};
