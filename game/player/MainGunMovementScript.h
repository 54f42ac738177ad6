#pragma once
// Turns the submarine's turret while a turn button is held: the turret's
// world heading moves at rotateSpeed and the turret is set level at that
// heading. With no button held nothing is written and the turret follows the
// submarine, so the next press starts again from the stored heading. When
// the turret swings on a hinge whose limits are in use, the heading stops at
// those limits.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/HingeJoint.h"

// The turning request; only the first three are used.
enum class GunState { defaultState = 0, moveLeft = 1, moveRight = 2, moveUp = 3, moveDown = 4 };

class MainGunMovementScript : public engine::Component {
public:
    // The turret of the active submarine; reached by the level controller's relays.
    static engine::Ref<MainGunMovementScript> instance;

    float rotateSpeed = 30.0f;  // degrees per second
    GunState buttonClick = GunState::defaultState;
    float offset_Y = 0.0f;      // degrees: the world heading the turret is turned to

    void start() override;
    void update() override;
    void onDestroy() override;
    const engine::MethodTable& methods() const override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    void turnLeft();
    void turnRight();
    void defaultState();

private:
    void keepWithinHinge();

    engine::Ref<engine::HingeJoint> hinge_;  // on the turret or the gun below it
};
