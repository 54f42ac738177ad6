#pragma once
// The submarine's main gun, on the gun's own body: heavy shells with a reload
// time and a limited number of rounds, recoil, the reload rings on the HUD
// ("FireRing" and "AirForceRing", whose Image fill goes from 0 to 1), the
// machine-gun trigger held by a button, the air-strike call with its fixed
// 30 s recharge, and the hinge limits on the gun's swing. Every timer counts
// scaled game time, so nothing recharges while the level is paused.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"

class VexTankGunController : public engine::Component {
public:
    // The gun of the active submarine; reached by the level controller's relays.
    static engine::Ref<VexTankGunController> instance;
    // Seconds between air strikes; not tunable.
    static constexpr float kAirStrikeRecharge = 30.0f;
    // The rings start refilling this long after a shot or a strike.
    static constexpr double kRingDelay = 0.1;
    // The muzzle dust appears this far below the submarine.
    static constexpr float kGroundSmokeDrop = 3.0f;

    // Scene inputs.
    float maximumAngularVelocity = 1.0f;  // rad/s, the gun body's highest turning speed
    int maximumRotationLimit = 160;       // degrees: the hinge swings from −limit to +limit
    bool useLimitsForRotation = true;
    int bulletVelocity = 250;             // m/s given to a shell or a machine-gun bullet at the muzzle
    int recoilForce = 500;                // m/s taken off the gun body's forward speed per shot, whatever its mass
    int ammo = 15;                        // main-gun rounds left in this level; never replenished
    float reloadTime = 3.0f;              // seconds between main-gun shots
    float smallGunReloadTime = 0.5f;      // seconds between machine-gun bullets
    std::vector<engine::Ref<engine::GameObject>> jetPos = std::vector<engine::Ref<engine::GameObject>>(3);
    std::string jetPlanes;        // template of an air-strike jet
    engine::Ref<engine::GameObject> tank;  // the submarine's body
    std::string bullet;           // template of the main-gun shell (carries VexTankBullet and a RigidBody)
    std::string smallGunBullet;   // template of the machine-gun bullet (a RigidBody on its root)
    engine::Ref<engine::GameObject> barrelOut;          // main-gun muzzle; shells leave along its forward axis
    engine::Ref<engine::GameObject> smallGunBarrelOut;  // machine-gun muzzle
    std::string fireSoundClip;    // name of the main gun's report in the sound library
    std::string groundSmoke;      // template of the dust under the submarine at each shot
    std::string fireSmoke;        // template of the muzzle flash
    engine::Ref<engine::Text> roundsText;  // may be absent: shows the rounds left on the fire button

    // Run-time state. The timers are summed from frame times, in double so
    // that 30 s of frames does not drift.
    double loadingTime = 3.0;          // seconds since the last shell
    double smallGunLoadingTime = 3.0;  // seconds since the last machine-gun bullet
    double jetPlaneLoadingTime = 30.0; // seconds since the last air strike: ready from the first frame
    bool smallGunFireStatus = false;   // the machine-gun button is held
    engine::Ref<engine::RigidBody> rigid;
    engine::Ref<engine::HingeJoint> joint;
    engine::JointLimits jointRotationLimit;
    std::vector<engine::Ref<engine::BoxCollider>> colliders;
    engine::Ref<engine::GameObject> fireBtn;      // "FireRing"
    engine::Ref<engine::GameObject> airForceBtn;  // "AirForceRing"
    engine::Ref<engine::GameObject> fireSoundSource;  // the last "FireSound" object

    void start() override;
    void update() override;
    void onDestroy() override;
    const engine::MethodTable& methods() const override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    // Fires a shell when reloaded and rounds are left; otherwise nothing.
    void Shooting();
    void smallGunBtnDown();
    void smallGunBtnUp();
    // Sends the jets and starts the level controller's strike when 30 s have passed.
    void callAirForce();
    // Ring fills, 0 to 1, called by the reload tweens.
    void gunReloading(float value);
    void airForceReloading(float value);
    void smallGunShooting();
    void ShootingSoundEffect();
    void smallGunShootingSoundEffect();
    void JointConfiguration();

private:
    void showRounds();
    void startRingTween(float seconds, const char* callback);
    // Whether a timer has passed its limit. Frame times carry rounding (1/60 s
    // is a little over 1/60 as a float), so a timer within a tenth of a
    // millisecond of its limit has reached it but not passed it: the machine
    // gun fires every 31 frames at 60 frames a second, not every 30.
    static bool passed(double timer, double limit) { return timer > limit + 1e-4; }
};
