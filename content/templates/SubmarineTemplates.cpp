#include <string>

#include "content/levels/SubmarineModels.h"
#include "content/templates/LevelTemplates.h"
#include "content/templates/SubmarineHandling.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/Layers.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/MeshGenerator.h"
#include "content/common/EffectLooks.h"
#include "content/common/ModelMerge.h"
#include "content/common/SurfaceWake.h"
#include "content/common/Shapes.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/LightFadeEffect.h"
#include "game/core/SceneNames.h"
#include "game/hud/CameraScript.h"
#include "game/player/Attack.h"
#include "game/player/Launcher.h"
#include "game/player/MainGunMovementScript.h"
#include "game/player/smallGunBullet.h"
#include "game/player/SubmarineHit.h"
#include "game/player/SubmarineMovement.h"
#include "game/player/VexTankBullet.h"
#include "game/player/VexTankGunController.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;

void submarineBody(GameObject& sub, int index) {
    const Handling& h = kHandling[index];
    auto& body = sub.addComponent<engine::RigidBody>();
    body.setMass(h.mass);
    body.setDrag(h.drag);
    body.setLocalDrag({h.sideDrag, h.verticalDrag, 0.0f});
    body.setAngularDrag(h.angularDrag);
    body.setUseGravity(false);
    body.setConstraints(engine::RigidBodyConstraints::FreezeRotationX | engine::RigidBodyConstraints::FreezeRotationZ);
    body.setInterpolation(engine::RigidBodyInterpolation::Interpolate);
    sub.addComponent<engine::BoxCollider>(submarineHullSize(index));
    // The boat's shade on the floor below it, fading the higher it sails.
    auto& shade = sub.addComponent<engine::BlobShadow>();
    shade.radius = 0.7f * submarineHullSize(index).z;
    shade.strength = 0.45f;
    shade.reach = 30.0f;
    // The boat's own shells pass through its hull.
    sub.setLayer(engine::Layers::nameToLayer(SceneNames::Layer::TankCollider));
}

// What a hit boat shows: black smoke from the tower at once, and the blast
// that ends it, each switched on by the submarine's movement script.
void damageEffects(GameObject& sub, int index, SubmarineMovement& movement) {
    engine::World& world = sub.world();
    const glm::vec3 hull = submarineHullSize(index);

    GameObject& smoke = world.createObject("Smoke", &sub.transform());
    smoke.transform().setLocalPosition({0.0f, hull.y, 0.0f});
    smoke.transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // the cone points up
    looks::smokeColumn(smoke, 1.0f);
    smoke.setActive(false);
    movement.Smoke = &smoke;

    GameObject& blast = world.createObject("Explode", &sub.transform());
    auto& fire = looks::fireball(blast, 2.2f);
    fire.burstCount = fire.maxParticles = 30;
    fire.shapeRadius = 0.5f * hull.x;
    auto& chunks = looks::debris(fire.gameObject(), 1.6f);
    chunks.burstCount = chunks.maxParticles = 24;
    looks::blastSmoke(fire.gameObject(), 2.0f, 4.0f);
    // The blast lights the water and the floor around it for a moment.
    auto& flash = blast.addComponent<engine::Light>();
    flash.kind = engine::LightKind::Point;
    flash.color = Color(1.0f, 0.7f, 0.35f);
    flash.intensity = 3.0f;
    flash.range = 30.0f;
    blast.addComponent<LightFadeEffect>().life = 0.8f;
    blast.setActive(false);
    movement.Explode = &blast;
}

// The deck gun forward of the tower: a turret that the turn buttons swing,
// its barrel and muzzle, and the points the air strike's jets start from,
// behind and above the boat so that they fly over it.
void mainGun(GameObject& sub, int index) {
    engine::World& world = sub.world();
    using MG = engine::MeshGenerator;
    const glm::vec3 hull = submarineHullSize(index);
    const float radius = 0.5f * hull.y;
    GameObject& gun = world.createObject("MainGun", &sub.transform());
    gun.transform().setLocalPosition({0.0f, radius + 0.25f, 0.3f * (hull.z - hull.y)});
    const Color steel(0.35f, 0.37f, 0.38f);
    shape(world, "Turret", gun.transform(), MG::cylinder(0.45f * radius, 0.5f, 12), steel, {0, 0, 0});
    shape(world, "Barrel", gun.transform(), MG::cylinder(0.07f, 1.6f, 8), steel, {0, 0.1f, 0.8f}, {90, 0, 0});
    GameObject& muzzle = world.createObject("BarrelOut", &gun.transform());
    muzzle.transform().setLocalPosition({0.0f, 0.1f, 1.8f});
    // The aiming probe looks down the barrel, from the muzzle clear of the hull.
    muzzle.addComponent<CameraScript>();
    // The machine gun rides on the turret beside the barrel.
    shape(world, "SmallGun", gun.transform(), MG::cylinder(0.04f, 0.9f, 6), steel, {0.3f, 0.2f, 0.45f}, {90, 0, 0});
    GameObject& smallMuzzle = world.createObject("SmallGunOut", &gun.transform());
    smallMuzzle.transform().setLocalPosition({0.3f, 0.2f, 1.0f});
    ModelMerge::merge(gun);  // turret, barrel and machine gun turn together

    auto& controller = gun.addComponent<VexTankGunController>();
    controller.tank = &sub;
    controller.barrelOut = &muzzle;
    controller.smallGunBarrelOut = &smallMuzzle;
    controller.smallGunBullet = "SmallGunBullet";
    controller.bullet = "Shell";
    controller.groundSmoke = "GroundSmoke";
    controller.fireSmoke = "MuzzleFlash";
    controller.jetPlanes = "Jet";
    controller.fireSoundClip = "fire";
    const glm::vec3 starts[] = {{-14.0f, 28.0f, -90.0f}, {0.0f, 34.0f, -100.0f}, {14.0f, 28.0f, -90.0f}};
    for (size_t i = 0; i < 3; ++i) {
        GameObject& start = world.createObject("JetStart" + std::to_string(i + 1), &sub.transform());
        start.transform().setLocalPosition(starts[i]);
        controller.jetPos[i] = &start;
    }
    gun.addComponent<MainGunMovementScript>();
}

// Two missile tubes, one each side of the tower; the launcher fires from them in turn.
void launcher(GameObject& sub, int index) {
    engine::World& world = sub.world();
    const glm::vec3 hull = submarineHullSize(index);
    auto& launcher = sub.addComponent<Launcher>();
    launcher.MissileMoldpiece = "Missile";
    for (int side = 0; side < 2; ++side) {
        GameObject& head = world.createObject(side == 0 ? "Head1" : "Head2", &sub.transform());
        head.setTag(side == 0 ? SceneNames::Tag::Head1 : SceneNames::Tag::Head2);
        head.transform().setLocalPosition({(side == 0 ? -1.0f : 1.0f) * (0.5f * hull.x + 0.45f), 0.2f, 0.15f * hull.z});
        (side == 0 ? launcher.head1 : launcher.head2) = &head;
    }
}

// Two sensors inside the hull that the level's triggers know by name: the
// "Capsule", whose passing sets an enemy submarine aflame and springs an
// ambush, and the "tankCollider" that a stop sign watches for. They are
// triggers of their own, so the hull's body keeps its one box, and they sit
// on the layer both sides' rounds fly through.
void sensors(GameObject& sub, int index) {
    engine::World& world = sub.world();
    const glm::vec3 hull = submarineHullSize(index);
    GameObject& capsule = world.createObject(SceneNames::Object::Capsule, &sub.transform());
    capsule.addComponent<engine::CapsuleCollider>(0.5f * hull.x, hull.z, engine::CapsuleCollider::Direction::Z)
        .setTrigger(true);
    GameObject& tank = world.createObject(SceneNames::Object::TankCollider, &sub.transform());
    tank.addComponent<engine::BoxCollider>(hull).setTrigger(true);
    for (GameObject* sensor : {&capsule, &tank}) clearOfRounds(*sensor);
}

// What the moving boat leaves: bubbles from the screw below the surface, and
// foam on the water behind it while it sails on the surface.
void wash(GameObject& sub, int index) {
    const glm::vec3 hull = submarineHullSize(index);
    auto& screw = looks::bubbles(sub, SubmarineMovement::kSurfaceHeight);
    screw.gameObject().transform().setLocalPosition({0.0f, 0.0f, -0.5f * hull.z - 0.2f});
    screw.rateOverTime = 0.0f;
    screw.rateOverDistance = 2.0f;
    screw.maxParticles = 60;
    screw.direction = {0, 0, -1};
    screw.coneAngle = 35.0f;
    screw.startSpeed = {0.3f, 0.9f};
    // Burst a little under the sheet: a boat on the surface churns foam, not bubbles.
    screw.ceiling = SubmarineMovement::kSurfaceHeight - 0.4f;
    screw.shapeRadius = 0.35f * hull.y;
    auto& foam = looks::foam(sub);
    foam.gameObject().transform().setLocalPosition({0.0f, 0.0f, -0.42f * hull.z});
    foam.shapeRadius = 0.4f * hull.x;
    foam.gameObject().addComponent<SurfaceWake>().waterLevel = SubmarineMovement::kSurfaceHeight;
}

void submarine(GameObject& sub, int index) {
    sub.setTag(SceneNames::Tag::Player);
    buildSubmarineModel(sub.world(), sub, index);
    submarineBody(sub, index);
    auto& movement = sub.addComponent<SubmarineMovement>();
    movement.Speed = kHandling[index].thrust;
    movement.turnSpeed = kHandling[index].turnTorque;
    damageEffects(sub, index, movement);
    mainGun(sub, index);
    launcher(sub, index);
    sensors(sub, index);
    wash(sub, index);
    sub.addComponent<SubmarineHit>();
}

// The main gun's shell: a small, fast body that bursts on what it strikes.
void shell(GameObject& root) {
    root.setTag(SceneNames::Tag::Hitit);  // sets a fuel barge aflame
    root.setLayer(engine::Layers::nameToLayer(SceneNames::Layer::Bullet));
    shape(root.world(), "Round", root.transform(), engine::MeshGenerator::sphere(0.18f, 10, 6), Color(1.0f, 0.85f, 0.4f),
          {0, 0, 0});
    auto& body = root.addComponent<engine::RigidBody>();
    body.setUseGravity(false);
    body.setMass(0.5f);
    root.addComponent<engine::SphereCollider>(0.18f);
    auto& bullet = root.addComponent<VexTankBullet>();
    bullet.explosionMoldpiece = "ShellBlast";
    bullet.BlastOnFire = "ShellFire";
}

}  // namespace

void registerSubmarineTemplates(engine::TemplateRegistry& templates) {
    for (int i = 0; i < kSubmarineModels; ++i)
        templates.add("Submarine" + std::to_string(i + 1), [i](GameObject& root) { submarine(root, i); });

    templates.add("Shell", shell);
    // The machine gun's round: small, fast, on the shells' layer.
    templates.add("SmallGunBullet", [](GameObject& root) {
        root.setLayer(engine::Layers::nameToLayer(SceneNames::Layer::Bullet));
        shape(root.world(), "Tracer", root.transform(), engine::MeshGenerator::sphere(0.07f, 6, 4),
              Color(1.0f, 0.95f, 0.6f), {0, 0, 0});
        auto& body = root.addComponent<engine::RigidBody>();
        body.setUseGravity(false);
        body.setMass(0.05f);
        // Its flash stays at the muzzle as the round flies on.
        looks::muzzleFlash(root, 0.45f, 0.0f);
        root.addComponent<engine::SphereCollider>(0.07f);
        root.addComponent<smallGunBullet>();
    });
    // A missile: a body pushed once from its tube, gone on any hit or after 5 s.
    templates.add("Missile", [](GameObject& root) {
        engine::World& world = root.world();
        root.setTag(SceneNames::Tag::Hitit);
        root.setLayer(engine::Layers::nameToLayer(SceneNames::Layer::Bullet));
        const Color white(0.85f, 0.86f, 0.88f), red(0.8f, 0.15f, 0.1f);
        shape(world, "MissileBody", root.transform(), engine::MeshGenerator::capsule(0.18f, 1.6f, 10, 3), white, {0, 0, 0},
              {90, 0, 0});
        shape(world, "MissileNose", root.transform(), engine::MeshGenerator::cone(0.18f, 0.4f, 10), red, {0, 0, 0.95f},
              {90, 0, 0});
        auto& body = root.addComponent<engine::RigidBody>();
        body.setUseGravity(false);
        body.setMass(1.0f);
        root.addComponent<engine::CapsuleCollider>(0.18f, 1.6f, engine::CapsuleCollider::Direction::Z);
        auto& trail = root.addComponent<engine::ParticleSystem>();
        trail.sprite = engine::ParticleSprite::Puff;
        trail.rateOverTime = 10.0f;
        trail.rateOverDistance = 1.5f;
        trail.maxParticles = 80;
        trail.startLifetime = {0.8f, 1.3f};
        trail.startSpeed = 0.4f;
        trail.startSize = {0.3f, 0.45f};
        trail.startRotation = {0.0f, 360.0f};
        trail.drag = 1.0f;
        trail.direction = {0, 0, -1};
        trail.coneAngle = 20.0f;
        trail.sizeOverLifetime = {{0.0f, 0.6f}, {1.0f, 2.5f}};
        trail.colorOverLifetime = {{0.0f, Color(1.0f, 0.85f, 0.6f, 0.9f)},
                                   {0.15f, Color(0.9f, 0.92f, 0.95f, 0.6f)},
                                   {1.0f, Color(0.85f, 0.88f, 0.9f, 0.0f)}};
        root.addComponent<Attack>().MissileBody = &body;
        // Its warhead bursts like a shell, striking ships and gun towers.
        auto& warhead = root.addComponent<VexTankBullet>();
        warhead.explosionMoldpiece = "ShellBlast";
        warhead.BlastOnFire = "ShellFire";
    });

    // The bubbles a diving boat trails; spawned by the throttle while it is low.
    templates.add("DiveBubbles", [](GameObject& root) {
        // Each call of the throttle lets out a few more, so each is a short puff.
        auto& bubbles = looks::bubbles(root, SubmarineMovement::kSurfaceHeight);
        bubbles.looping = false;
        bubbles.duration = 0.3f;
        bubbles.rateOverTime = 10.0f;
        bubbles.maxParticles = 3;
        bubbles.startLifetime = {1.0f, 1.6f};
        bubbles.shapeRadius = 1.2f;
    });
}

}  // namespace content
