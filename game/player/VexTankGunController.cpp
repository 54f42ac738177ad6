/*
 * Fires the main gun, the machine gun and the air strike, each held back by its own timer that
 * update counts up and a shot sets back to 0. The main gun and the air strike act once per call;
 * the machine gun has a flag that its button calls set and update acts on. Firing the main gun or
 * calling the strike also empties a ring on the screen, which a tween refills by calling
 * gunReloading or airForceReloading by name. The strike's jets are spawned here, but its blast is
 * a coroutine run on the level controller's object.
 */
#include "game/player/VexTankGunController.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "game/core/GameManger.h"
#include "game/core/SceneNames.h"
#include "game/services/SoundManager.h"

engine::Ref<VexTankGunController> VexTankGunController::instance;

namespace {
// The value is the filled share, 0 for empty and 1 for full. A ring that was not found, or has no
// Image, is passed over.
void setRingFill(const engine::Ref<engine::GameObject>& ring, float value) {
    if (engine::GameObject* o = ring.get())
        if (auto* image = o->getComponent<engine::Image>()) image->setFillAmount(value);
}

// A copy of `templateName` at a world pose; a template field the content
// leaves empty spawns nothing.
engine::GameObject* spawnAt(const std::string& templateName, const glm::vec3& position, const glm::quat& rotation) {
    if (templateName.empty()) return nullptr;
    return engine::Engine::current().instantiate(templateName, position, rotation);
}

// Takes the result of spawnAt directly, so null is an expected input. VelocityChange ignores mass,
// so a light and a heavy projectile gain the same speed.
void launch(engine::GameObject* projectile, const glm::vec3& velocity) {
    if (!projectile) return;
    if (auto* body = projectile->getComponent<engine::RigidBody>())
        body->addForce(velocity, engine::ForceMode::VelocityChange);
}
}  // namespace

// gunReloading and airForceReloading must keep the names that startRingTween is given, as the
// tween finds them by text.
const engine::MethodTable& VexTankGunController::methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::of<VexTankGunController>()
            .method("Shooting", &VexTankGunController::Shooting)
            .method("smallGunBtnDown", &VexTankGunController::smallGunBtnDown)
            .method("smallGunBtnUp", &VexTankGunController::smallGunBtnUp)
            .method("callAirForce", &VexTankGunController::callAirForce)
            .method("gunReloading", &VexTankGunController::gunReloading)
            .method("airForceReloading", &VexTankGunController::airForceReloading)
            .method("smallGunShooting", &VexTankGunController::smallGunShooting)
            .method("ShootingSoundEffect", &VexTankGunController::ShootingSoundEffect)
            .method("smallGunShootingSoundEffect", &VexTankGunController::smallGunShootingSoundEffect)
            .method("JointConfiguration", &VexTankGunController::JointConfiguration);
    return table;
}

void VexTankGunController::start() {
    // Other code reaches the gun through this from here on; if several controllers start, the last
    // one holds it.
    instance = this;
    fireBtn = world().find(SceneNames::Object::FireRing);
    airForceBtn = world().find(SceneNames::Object::AirForceRing);
    rigid = getComponent<engine::RigidBody>();
    if (auto* body = rigid.get()) {
        body->setMaxAngularVelocity(maximumAngularVelocity);
        // The body moves in physics steps; interpolation smooths the pose drawn between them.
        body->setInterpolation(engine::RigidBodyInterpolation::Interpolate);
    }
    // The gun's colliders count as the player's, for the enemies' fire and the triggers.
    colliders.clear();
    // These tagged children are the reason SubmarineHit::start looks for a SubmarineMovement among
    // the player's objects and does not take the first one it finds.
    for (engine::BoxCollider* box : gameObject().getComponentsInChildren<engine::BoxCollider>(true)) {
        colliders.emplace_back(box);
        box->gameObject().setTag(SceneNames::Tag::Player);
    }
    joint = getComponent<engine::HingeJoint>();
    showRounds();
}

void VexTankGunController::showRounds() {
    if (auto* label = roundsText.get()) label->text = std::to_string(ammo);
}

void VexTankGunController::onDestroy() {
    // Cleared only by its current holder, so an older controller that goes late does not wipe out
    // the one that replaced it.
    if (instance.get() == this) instance.reset();
}

void VexTankGunController::update() {
    // The limits are applied anew each frame, so a change to the rotation fields takes effect at
    // the next update.
    JointConfiguration();
    const float dt = world().time().deltaTime();
    loadingTime += dt;
    jetPlaneLoadingTime += dt;
    smallGunLoadingTime += dt;
    if (smallGunFireStatus) smallGunShooting();
}

void VexTankGunController::JointConfiguration() {
    engine::HingeJoint* hinge = joint.get();
    if (!hinge) return;
    if (!useLimitsForRotation) {
        hinge->setUseLimits(false);
        return;
    }
    // One number gives a symmetric range: a limit of 45 lets the gun turn from -45 to 45 degrees.
    jointRotationLimit.min = static_cast<float>(-maximumRotationLimit);
    jointRotationLimit.max = static_cast<float>(maximumRotationLimit);
    hinge->setLimits(jointRotationLimit);
    hinge->setUseLimits(true);
}

void VexTankGunController::Shooting() {
    // A call made too early or with no rounds is dropped, not queued: no timer, round or ring
    // changes.
    if (!(passed(loadingTime, reloadTime) && ammo >= 1)) return;
    // The recoil is a change of speed, not a force in newtons: a value of 2 throws the body back
    // by 2 m/s whatever its mass.
    if (auto* body = rigid.get())
        body->addForce(-transform().forward() * static_cast<float>(recoilForce), engine::ForceMode::VelocityChange);
    // A missing muzzle or hull leaves out only what would appear there; the sound, the restarted
    // timer and the spent round follow all the same.
    if (engine::GameObject* muzzle = barrelOut.get()) {
        const engine::Transform& m = muzzle->transform();
        launch(spawnAt(bullet, m.position(), m.rotation()), m.forward() * static_cast<float>(bulletVelocity));
        spawnAt(fireSmoke, m.position(), m.rotation());
    }
    if (engine::GameObject* body = tank.get()) {
        const engine::Transform& t = body->transform();
        spawnAt(groundSmoke, t.position() - glm::vec3(0.0f, kGroundSmokeDrop, 0.0f), t.rotation());
    }
    ShootingSoundEffect();
    loadingTime = 0.0;
    // The check at the top let the shot through only with at least one round, so this cannot take
    // the count below 0.
    ammo -= 1;
    engine::Log::info("Main gun fired, " + std::to_string(ammo) + " rounds left");
    showRounds();
    // Emptied by hand because the tween starts its fill only after kRingDelay.
    setRingFill(fireBtn, 0.0f);
    startRingTween(reloadTime, "gunReloading");
}

// Serves both rings: the callback's name decides which one is filled, and the tween hands it a
// value that rises from 0 to 1.
void VexTankGunController::startRingTween(float seconds, const char* callback) {
    engine::ValueTween tween;
    tween.from = 0.0f;
    tween.to = 1.0f;
    tween.delay = kRingDelay;
    tween.duration = seconds;
    // An even fill, so the ring's share shows the share of the wait that is over.
    tween.ease = engine::Ease::Linear;
    tween.onUpdate = callback;
    engine::Engine::current().tweens().valueTo(gameObject(), tween);
}

void VexTankGunController::ShootingSoundEffect() {
    // The report plays whatever the sound switch says, as the gun always has.
    auto* audio = engine::Engine::current().module<engine::AudioSystem>();
    // No audio module, no clip name or no clip found all end in null, and the shot is then silent.
    std::shared_ptr<const engine::AudioClip> clip =
        audio && !fireSoundClip.empty() ? audio->clips().get(fireSoundClip) : nullptr;
    if (!clip) return;
    // Each shot gets a sound object of its own, so a new report does not cut off the last one. As
    // a child of the gun it moves along with it.
    engine::GameObject& sound = world().createObject("FireSound", &transform());
    sound.transform().setPositionAndRotation(transform().position(), transform().rotation());
    auto& source = sound.addComponent<engine::AudioSource>();
    source.setMinDistance(30.0f);
    source.setClip(clip);
    // A slightly different pitch for each shot keeps repeated fire from sounding identical.
    source.setPitch(engine::Random::range(0.9f, 1.2f));
    source.play();
    world().destroy(sound, clip->length());
    fireSoundSource = &sound;
}

// Fires nothing itself: update sees the flag and shoots until smallGunBtnUp clears it, so the rate
// depends on the reload time.
void VexTankGunController::smallGunBtnDown() { smallGunFireStatus = true; }

void VexTankGunController::smallGunBtnUp() { smallGunFireStatus = false; }

// Machine-gun rounds are not counted, and they leave at the same bulletVelocity as the main gun's
// shells.
void VexTankGunController::smallGunShooting() {
    if (!passed(smallGunLoadingTime, smallGunReloadTime)) return;
    if (engine::GameObject* muzzle = smallGunBarrelOut.get()) {
        const engine::Transform& m = muzzle->transform();
        launch(spawnAt(smallGunBullet, m.position(), m.rotation()), m.forward() * static_cast<float>(bulletVelocity));
    }
    smallGunShootingSoundEffect();
    // Set to 0, with no time carried over, so an update fires one round at most: a wait of 0.1 s
    // and a frame of 0.25 s give one round, not two.
    smallGunLoadingTime = 0.0;
}

void VexTankGunController::smallGunShootingSoundEffect() {
    // Starts the machine-gun loop unless it already plays; the button's release stops it.
    if (auto* sound = SoundManager::instance.get()) sound->playMachinGun();
}

void VexTankGunController::callAirForce() {
    if (!passed(jetPlaneLoadingTime, kAirStrikeRecharge)) return;
    // One jet for each point that still exists, placed and turned as the point is.
    for (const engine::Ref<engine::GameObject>& point : jetPos)
        if (engine::GameObject* p = point.get()) spawnAt(jetPlanes, p->transform().position(), p->transform().rotation());
    // The recharge starts here, before the controller is looked up, so a strike without one still
    // uses up its turn.
    jetPlaneLoadingTime = 0.0;
    setRingFill(airForceBtn, 0.0f);
    startRingTween(kAirStrikeRecharge, "airForceReloading");
    // The strike itself is the level controller's sweep; the routine is asked
    // for by name on whichever of its object's components runs it.
    GameManger* controller = GameManger::instance.get();
    if (!controller) {
        engine::Log::warning("VexTankGunController: no level controller to run the air strike");
        return;
    }
    // The first component that has the routine runs it and the search ends, so the sweep is
    // started once even if several have it.
    for (const auto& c : controller->gameObject().components()) {
        if (c->hasMethod("showBlastEffect")) {
            c->startCoroutine("showBlastEffect");
            return;
        }
    }
    controller->startCoroutine("showBlastEffect");  // logs what is missing
}

void VexTankGunController::gunReloading(float value) { setRingFill(fireBtn, value); }

void VexTankGunController::airForceReloading(float value) { setRingFill(airForceBtn, value); }

const engine::FieldTable& VexTankGunController::fieldTable() {
    static const engine::FieldTable table =
        engine::FieldTable::of<VexTankGunController>("VexTankGunController")
            .field("maximumAngularVelocity", &VexTankGunController::maximumAngularVelocity, "rad/s", 0, 100)
            .field("maximumRotationLimit", &VexTankGunController::maximumRotationLimit, "degrees", 0, 180)
            .field("useLimitsForRotation", &VexTankGunController::useLimitsForRotation)
            .field("bulletVelocity", &VexTankGunController::bulletVelocity, "m/s", 0, 10000)
            .field("recoilForce", &VexTankGunController::recoilForce, "m/s", 0, 100000)
            .field("ammo", &VexTankGunController::ammo, "rounds", 0, 10000)
            .field("reloadTime", &VexTankGunController::reloadTime, "s", 0, 600)
            .field("smallGunReloadTime", &VexTankGunController::smallGunReloadTime, "s", 0, 600)
            .field("jetPos", &VexTankGunController::jetPos)
            .field("jetPlanes", &VexTankGunController::jetPlanes)
            .field("tank", &VexTankGunController::tank)
            .field("bullet", &VexTankGunController::bullet)
            .field("smallGunBullet", &VexTankGunController::smallGunBullet)
            .field("barrelOut", &VexTankGunController::barrelOut)
            .field("smallGunBarrelOut", &VexTankGunController::smallGunBarrelOut)
            .field("fireSoundClip", &VexTankGunController::fireSoundClip)
            .field("groundSmoke", &VexTankGunController::groundSmoke)
            .field("fireSmoke", &VexTankGunController::fireSmoke)
            .field("roundsText", &VexTankGunController::roundsText);
    return table;
}
