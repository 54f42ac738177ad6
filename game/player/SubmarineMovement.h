#pragma once
// Steers the player's submarine: each physics step the joystick pushes it
// forward or back and turns it, the throttle lifts or lowers it, and the
// water surface at height 29 stops it rising further (the underwater fog is
// off exactly while it is there). It also runs the controls' help texts, the
// throttle hint, a binocular button and the slow self-destruction that a
// hazard trigger (tag "New tag") starts.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Animator.h"
#include "engine/ui/Text.h"

class SubmarineMovement : public engine::Component {
public:
    static constexpr float kSurfaceHeight = 29.0f;
    static constexpr float kLiftFactor = 700.0f;

    float Speed = 500.0f;      // forward force factor
    float turnSpeed = 1000.0f;  // turning torque factor
    engine::Ref<engine::GameObject> Explode;
    engine::Ref<engine::GameObject> Smoke;
    engine::Ref<engine::GameObject> Bino;
    engine::Ref<engine::GameObject> BinoCamActive;
    int count = 0;
    engine::Ref<engine::GameObject> SliderText;
    engine::Ref<engine::GameObject> JoyText;
    engine::Ref<engine::GameObject> AttackText;
    engine::Ref<engine::GameObject> BlackFadedImage;
    engine::Ref<engine::Text> ThrottleHelp;
    engine::Ref<engine::Animator> ThrottleAnim;

    // Metres below the surface (0 on it) and metres per second through the
    // water, read from the boat's pose and its rigid body (0 without one).
    float depthBelowSurface() const;
    float speed() const;

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
    const engine::MethodTable& methods() const override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    void ShowSliderText();
    void ShowJoy();
    void ShowAttack();
    void AllOff();
    void ShowHelpPopUpThrottle();
    void BinoCularOnClick();
    void PlayerDestroy();
    void Destroy();

private:
    engine::Ref<engine::RigidBody> rb;
};
