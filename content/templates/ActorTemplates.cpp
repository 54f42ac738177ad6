// The set-pieces a level places besides its ships and towers: the attacker
// that hunts the submarine with its homing torpedoes and takes over the view
// for its slow-motion moment, the enemy submarine that a close pass sets
// aflame, the ambush line that brings a further enemy in, the fuel barge that
// burns when a shell or missile strikes it, the stop sign, the sentry that
// watches the submarine and the line under it that opens a gate, the
// practice turret, the jet that flies over and the arrow that points at the
// level's "Destination".
//
// Each is a plain object tree with the component and the parts it switches;
// what a level tunes is the component's own fields. Volumes that react to the
// submarine are triggers on the default layer: the boat's "Capsule" and
// "tankCollider" sensors, and the player's rounds (tagged "Hitit"), pass
// into them.

#include <cmath>

#include "content/common/ModelMerge.h"
#include "content/common/Shapes.h"
#include "content/templates/LevelTemplates.h"
#include "engine/core/Layers.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "content/common/EffectLooks.h"
#include "engine/runtime/Engine.h"
#include "game/core/SceneNames.h"
#include "game/enemies/AISubmarineEnemy.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyBulletScript.h"
#include "game/enemies/GateOpen.h"
#include "game/enemies/LookAtEnemy.h"
#include "game/enemies/OnDestroyNewEnemy.h"
#include "game/enemies/OnHitExplosion.h"
#include "game/enemies/TurretControleer.h"
#include "game/enemies/jetPlane.h"
#include "game/enemies/stopHereTriggerScript.h"
#include "game/hud/BinnacleTrackedObjectScript.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using MG = engine::MeshGenerator;

const Color kGunmetal(0.2f, 0.21f, 0.23f), kDarkHull(0.13f, 0.14f, 0.16f), kRust(0.45f, 0.2f, 0.1f);
const Color kWarnRed(0.8f, 0.1f, 0.08f), kWhite(0.92f, 0.92f, 0.9f), kAmber(1.0f, 0.7f, 0.2f);

// A part that glows by itself, bright through the murk.
GameObject& lit(GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh, Color color, glm::vec3 at,
                glm::vec3 euler = glm::vec3(0.0f)) {
    return glowing(shape(parent.world(), name, parent.transform(), std::move(mesh), color, at, euler));
}

// A trigger volume on the object itself, `size` metres, centred `center` above its origin.
void volume(GameObject& root, glm::vec3 size, glm::vec3 center = glm::vec3(0.0f)) {
    auto& box = root.addComponent<engine::BoxCollider>(size);
    box.setCenter(center);
    box.setTrigger(true);
}

// A fire that burns until it is switched off: flames rising and smoke over them.
GameObject& fire(GameObject& parent, const char* name, glm::vec3 at, float spread) {
    GameObject& o = parent.world().createObject(name, &parent.transform());
    o.transform().setLocalPosition(at);
    o.transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // the cone points up
    auto& flames = looks::fireball(o, 1.0f);
    flames.looping = true;
    flames.duration = 1.0f;
    flames.burstCount = 0;
    flames.rateOverTime = 30.0f;
    flames.maxParticles = 40;
    flames.startSpeed = {1.5f, 3.5f};
    flames.startSize = {0.8f, 1.3f};
    flames.drag = 1.0f;
    flames.direction = {0, 0, 1};  // up, as the holder is turned
    flames.coneAngle = 20.0f;
    flames.shapeRadius = spread;
    looks::smokeColumn(o, 1.2f).shapeRadius = spread;
    o.setActive(false);
    return o;
}

// The attacker's homing torpedo: it turns to the submarine every frame and
// runs at the jet speed (40 m/s) for at most 10 s. It runs deep, under rocks
// and walls (a moved body meets no scenery), and bursts on the submarine's hull.
void attackerTorpedo(GameObject& root) {
    engine::World& world = root.world();
    shape(world, "Body", root.transform(), MG::capsule(0.22f, 1.8f, 10, 3), kGunmetal, {0, 0, 0}, {90, 0, 0});
    lit(root, "Seeker", MG::sphere(0.14f, 8, 6), kWarnRed, {0, 0, 1.0f});
    ModelMerge::merge(root);
    auto& body = root.addComponent<engine::RigidBody>();
    body.setUseGravity(false);
    body.setKinematic(true);
    root.addComponent<engine::SphereCollider>(0.3f);
    root.addComponent<LookAtEnemy>().targetTag = SceneNames::Tag::Player;
    root.addComponent<jetPlane>();  // no flags: straight ahead, gone after 10 s
    root.addComponent<EnemyBulletScript>().damageValue = 3.0f;
    onEnemyRoundLayer(root);
}

// The attacker: a dark hunter drone that holds its distance from the
// submarine, fires torpedoes from its nose and films its prey from over its
// shoulder ("EnemyCam", switched on by Enemy when it wakes). "MissileLaunched"
// is the rocket flare shown through the slow-motion moment. A level names the
// gameplay camera ("MainCam") and may change the distances and interval.
void attacker(GameObject& root) {
    engine::World& world = root.world();
    GameObject& model = world.createObject("Model", &root.transform());
    shape(world, "Hull", model.transform(), MG::capsule(0.9f, 6.0f, 14, 4), kDarkHull, {0, 0, 0}, {90, 0, 0});
    shape(world, "Fin", model.transform(), MG::box({0.15f, 1.4f, 1.6f}), kGunmetal, {0, 1.0f, -1.6f});
    shape(world, "Wings", model.transform(), MG::box({4.2f, 0.12f, 1.2f}), kGunmetal, {0, 0, -0.8f});
    shape(world, "Prop", model.transform(), MG::cone(0.55f, 0.8f, 8), kGunmetal, {0, 0, -3.4f}, {-90, 0, 0});
    lit(model, "Eye", MG::sphere(0.3f, 10, 6), kWarnRed, {0, 0.35f, 2.7f});
    ModelMerge::merge(model);
    root.addComponent<LookAtEnemy>().targetTag = SceneNames::Tag::Player;  // nose to the prey

    GameObject& canon = world.createObject("Canon", &root.transform());
    canon.transform().setLocalPosition({0, 0, 3.8f});

    GameObject& flare = world.createObject("MissileLaunched", &root.transform());
    flare.transform().setLocalPosition({0, 1.6f, 1.0f});
    shape(world, "Rocket", flare.transform(), MG::capsule(0.2f, 1.6f, 8, 2), kWhite, {0, 0, 0});
    lit(flare, "Flame", MG::cone(0.25f, 0.8f, 8), kAmber, {0, -1.2f, 0}, {180, 0, 0});
    ModelMerge::merge(flare);
    flare.setActive(false);

    GameObject& view = world.createObject("EnemyCam", &root.transform());
    view.transform().setLocalPosition({4.0f, 3.0f, -11.0f});
    auto& camera = view.addComponent<engine::Camera>();
    camera.backgroundColor = Color(0.03f, 0.16f, 0.24f, 1.0f);
    camera.fieldOfView = 55.0f;
    camera.cullingMask &= ~engine::Layers::mask({SceneNames::Layer::RadarLayer, SceneNames::Layer::Invisible});
    view.addComponent<LookAtEnemy>().targetTag = SceneNames::Tag::Player;
    view.setActive(false);

    root.addComponent<BinnacleTrackedObjectScript>();
    auto& enemy = root.addComponent<Enemy>();
    enemy.projectile = "AttackerTorpedo";
    enemy.StartTimebtwShots = 4.0f;
    enemy.speed = 6.0f;
    enemy.awayDistance = 45.0f;
    enemy.RetratDistance = 25.0f;
    enemy.EnemyCam = &view;
    enemy.MissileLaunched = &flare;
    enemy.Canon = &canon;
}

// An enemy submarine lying in wait: a solid hull, and round it a trigger a
// couple of metres wider, so a boat that brushes past it plants its charge.
void enemySubmarine(GameObject& root) {
    engine::World& world = root.world();
    GameObject& hull = world.createObject("Hull", &root.transform());
    shape(world, "PressureHull", hull.transform(), MG::capsule(1.6f, 14.0f, 16, 4), kDarkHull, {0, 0, 0}, {90, 0, 0});
    shape(world, "Sail", hull.transform(), MG::box({1.2f, 2.4f, 3.2f}), kDarkHull, {0, 2.2f, 1.5f});
    shape(world, "Planes", hull.transform(), MG::box({4.4f, 0.12f, 1.0f}), kGunmetal, {0, 2.4f, 1.8f});
    shape(world, "Rudder", hull.transform(), MG::box({0.12f, 2.6f, 1.4f}), kGunmetal, {0, 0, -6.6f});
    shape(world, "Stripe", hull.transform(), MG::box({3.3f, 0.2f, 8.0f}), kRust, {0, -0.3f, 0});
    ModelMerge::merge(hull);
    hull.addComponent<engine::BoxCollider>(glm::vec3(3.2f, 3.4f, 14.0f)).setCenter({0, 0.3f, 0});
    volume(root, {8.0f, 8.0f, 19.0f}, {0, 0.5f, 0});
    root.addComponent<BinnacleTrackedObjectScript>();
    root.addComponent<AISubmarineEnemy>().Fire = &fire(root, "Fire", {0, 3.4f, 1.5f}, 1.2f);
}

// The line across the water that springs an ambush: invisible, 30 m wide,
// 24 m deep and 4 m thick (scale it to fit); the boat's "Capsule" crossing it
// wakes "Enemy2", which the level places switched off.
void ambushLine(GameObject& root) {
    volume(root, {30.0f, 24.0f, 4.0f});
    root.addComponent<OnDestroyNewEnemy>();
}

// A fuel barge moored on the surface: a flat hull with three tanks. A shell
// or missile (tagged "Hitit") that strikes it sets it ablaze, and 1.5 s later
// it is gone.
void fuelBarge(GameObject& root) {
    engine::World& world = root.world();
    GameObject& deck = world.createObject("Barge", &root.transform());
    shape(world, "Hull", deck.transform(), MG::box({6.0f, 1.4f, 12.0f}), kRust, {0, 0, 0});
    for (int i = 0; i < 3; ++i)
        shape(world, "Tank" + std::to_string(i + 1), deck.transform(), MG::cylinder(1.3f, 2.2f, 14),
              Color(0.75f, 0.62f, 0.15f), {0, 1.8f, -3.6f + 3.6f * static_cast<float>(i)});
    lit(deck, "Warning", MG::sphere(0.18f, 8, 6), kWarnRed, {0, 3.2f, 0});
    ModelMerge::merge(deck);
    deck.addComponent<engine::BoxCollider>(glm::vec3(6.0f, 4.0f, 12.0f)).setCenter({0, 1.2f, 0});
    volume(root, {7.5f, 6.0f, 13.5f}, {0, 1.2f, 0});
    root.addComponent<OnHitExplosion>().Vexflame = &fire(root, "Vexflame", {0, 3.0f, 0}, 2.5f);
}

// A stop sign that comes up for 4 s when the boat's "tankCollider" enters its
// 20 m wide, 20 m deep, 6 m thick volume: a red octagon on a post, at sailing
// depth in front of the volume.
void stopSign(GameObject& root) {
    engine::World& world = root.world();
    volume(root, {20.0f, 20.0f, 6.0f});
    GameObject& sign = world.createObject("Stop", &root.transform());
    sign.transform().setLocalPosition({0, 4.0f, 6.0f});
    lit(sign, "Plate", MG::cylinder(2.0f, 0.2f, 8), kWarnRed, {0, 0, 0}, {90, 22.5f, 0});
    lit(sign, "Band", MG::box({2.6f, 0.7f, 0.1f}), kWhite, {0, 0, -0.12f});
    shape(world, "Post", sign.transform(), MG::cylinder(0.12f, 6.0f, 6), kGunmetal, {0, -5.0f, 0.1f});
    ModelMerge::merge(sign);
    sign.setActive(false);
    root.addComponent<stopHereTriggerScript>().stop = &sign;
}

// A sentry on a mast above the water whose head keeps turned to the
// submarine (or to the level's "TargetEnemy"), its lamp sweeping with it.
void sentry(GameObject& root) {
    engine::World& world = root.world();
    shape(world, "Mast", root.transform(), MG::cylinder(0.35f, 8.0f, 10), kGunmetal, {0, -4.0f, 0});
    ModelMerge::merge(root);
    GameObject& head = world.createObject("Head", &root.transform());
    head.transform().setLocalPosition({0, 0.6f, 0});
    shape(world, "Housing", head.transform(), MG::box({1.2f, 1.0f, 1.6f}), kDarkHull, {0, 0, 0});
    lit(head, "Lens", MG::cylinder(0.4f, 0.1f, 12), kAmber, {0, 0, 0.85f}, {90, 0, 0});
    ModelMerge::merge(head);
    head.addComponent<LookAtEnemy>().targetTag = SceneNames::Tag::Player;
}

// A practice turret: a squat dome and a barrel that a level turns with the
// placement's rotation. On the fire button it casts its ray down the barrel
// and sends "DAMAGE" to what it meets, which nothing in the game answers.
void practiceTurret(GameObject& root) {
    engine::World& world = root.world();
    shape(world, "Base", root.transform(), MG::cylinder(1.4f, 0.8f, 14), kGunmetal, {0, -0.4f, 0});
    shape(world, "Dome", root.transform(), MG::sphere(1.1f, 14, 8), Color(0.35f, 0.4f, 0.3f), {0, 0.3f, 0});
    shape(world, "Barrel", root.transform(), MG::cylinder(0.14f, 2.6f, 8), kDarkHull, {0, 0.5f, 1.8f}, {90, 0, 0});
    ModelMerge::merge(root);
    root.addComponent<TurretControleer>();
}

// A jet that flies over once it is woken: a grey fighter that keeps its
// placed heading at 40 m/s and is gone 10 s after it set off.
void flybyJet(GameObject& root) {
    engine::World& world = root.world();
    const Color grey(0.5f, 0.53f, 0.57f), dark(0.24f, 0.26f, 0.29f);
    shape(world, "Fuselage", root.transform(), MG::capsule(0.7f, 8.0f, 12, 4), grey, {0, 0, 0}, {90, 0, 0});
    shape(world, "Wings", root.transform(), MG::box({10.0f, 0.15f, 2.6f}), grey, {0, 0, -0.6f});
    shape(world, "Tailplane", root.transform(), MG::box({3.6f, 0.12f, 1.1f}), dark, {0, 0.2f, -3.6f});
    shape(world, "Fin", root.transform(), MG::box({0.15f, 1.8f, 1.3f}), dark, {0, 1.0f, -3.5f});
    lit(root, "Afterburner", MG::cone(0.5f, 1.0f, 10), kAmber, {0, 0, -4.4f}, {-90, 0, 0});
    ModelMerge::merge(root);
    root.addComponent<jetPlane>();
}

// The line a sentry watches: invisible, 30 m wide, 24 m deep and 4 m thick
// (scale it to fit); the player's boat crossing it starts the gates that its
// GateOpen names swinging open, wherever they stand.
void watchLine(GameObject& root) {
    volume(root, {30.0f, 24.0f, 4.0f});
    root.addComponent<GateOpen>();
}

// An arrow floating above the water that keeps pointing at the level's
// object named "Destination": a shaft and a head along its +z.
void wayArrow(GameObject& root) {
    GameObject& arrow = root.world().createObject("Arrow", &root.transform());
    lit(arrow, "Shaft", MG::box({0.5f, 0.5f, 3.0f}), Color(0.3f, 1.0f, 0.5f), {0, 0, -0.5f});
    lit(arrow, "Head", MG::cone(0.9f, 1.6f, 4), Color(0.3f, 1.0f, 0.5f), {0, 0, 1.8f}, {90, 0, 0});
    ModelMerge::merge(arrow);
    root.addComponent<jetPlane>().isArrow = true;
}

}  // namespace

void registerActorTemplates(engine::TemplateRegistry& templates) {
    templates.add("Attacker", attacker);
    templates.add("AttackerTorpedo", attackerTorpedo);
    templates.add("EnemySubmarine", enemySubmarine);
    templates.add("AmbushLine", ambushLine);
    templates.add("FuelBarge", fuelBarge);
    templates.add("StopSign", stopSign);
    templates.add("Sentry", sentry);
    templates.add("PracticeTurret", practiceTurret);
    templates.add("FlybyJet", flybyJet);
    templates.add("WayArrow", wayArrow);
    templates.add("WatchLine", watchLine);
}

}  // namespace content
