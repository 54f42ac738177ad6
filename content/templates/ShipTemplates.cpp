#include <cmath>
#include <string>

#include <algorithm>

#include "content/blocks/Block.h"
#include "content/common/ModelMerge.h"
#include "content/common/Shapes.h"
#include "content/levels/ShipModels.h"
#include "content/templates/LevelTemplates.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/ParticleSystem.h"
#include "content/common/EffectLooks.h"
#include "content/common/SurfaceWake.h"
#include "game/player/SubmarineMovement.h"
#include "engine/render/Texture.h"
#include "game/core/SceneNames.h"
#include "game/enemies/EnemyBulletScript.h"
#include "game/enemies/EnemyScript.h"
#include "game/hud/BinnacleTrackedObjectScript.h"
#include "game/enemies/LookAtEnemy.h"
#include "game/enemies/standingEnemyScript.h"

namespace content {

// Enemy rounds fly past the player's rounds and past each other: only hulls,
// rocks and the submarine stop them.
void onEnemyRoundLayer(engine::GameObject& root) {
    const int layer = engine::Layers::nameToLayer(SceneNames::Layer::EnemyRound);
    if (layer < 0) return;
    root.setLayer(layer);
    if (auto* physics = engine::Engine::current().module<engine::PhysicsWorld>()) {
        physics->ignoreLayerCollision(layer, layer);
        const int bullets = engine::Layers::nameToLayer(SceneNames::Layer::Bullet);
        if (bullets >= 0) physics->ignoreLayerCollision(layer, bullets);
    }
}

namespace {

using engine::Color;
using engine::GameObject;

struct ShipTuning {
    float speed, angularSpeed, acceleration, radius;
    int detect, gunRange, reload;
    float strength, shield;
};

// A ship that hunts the submarine over the level's waterways. Level files
// tune how far it sees, how fast it sails and how hard it is to sink.
void ship(GameObject& root, ShipKind kind, const ShipTuning& t) {
    engine::World& world = root.world();
    root.setTag(SceneNames::Tag::Enemy);
    ShipParts parts = buildShipModel(world, root, kind);
    root.addComponent<engine::BoxCollider>(shipHullSize(kind));
    // The hull's shade on the sea floor below it.
    root.addComponent<engine::BlobShadow>().radius = 0.6f * std::max(shipHullSize(kind).x, shipHullSize(kind).z);
    auto& agent = root.addComponent<engine::NavMeshAgent>();
    agent.setSpeed(t.speed);
    agent.setAngularSpeed(t.angularSpeed);
    agent.setAcceleration(t.acceleration);
    agent.setRadius(t.radius);
    agent.setStoppingDistance(25.0f);  // stands off and shoots rather than rams

    looks::smokeColumn(*parts.smoke, 1.3f);
    // Foam astern as it sails; a ship is always on the surface.
    auto& foam = looks::foam(root);
    foam.gameObject().transform().setLocalPosition({0.0f, 0.0f, -0.45f * shipHullSize(kind).z});
    foam.shapeRadius = 0.45f * shipHullSize(kind).x;
    auto& wake = foam.gameObject().addComponent<SurfaceWake>();
    wake.waterLevel = SubmarineMovement::kSurfaceHeight;
    wake.reach = 1000.0f;

    root.addComponent<BinnacleTrackedObjectScript>();  // on the sonar while afloat
    auto& enemy = root.addComponent<EnemyScript>();
    enemy.enemyBullet = "EnemyShell";
    enemy.bulletRotationPoint = parts.pivot;
    enemy.bulletGemerationPoint = parts.muzzle;
    enemy.destroySubmarine = parts.model;
    enemy.crackSubmarine = parts.wreck;
    enemy.dhumado = parts.smoke;
    enemy.detectDistance = t.detect;
    enemy.gunBarrelDetectionDistance = t.gunRange;
    enemy.reloadTime = t.reload;
    enemy.enemyShootingStrength = t.strength;
    enemy.enemySheild = t.shield;
    static const auto green = engine::Texture::solid("ShipHealthGreen", Color(0.2f, 0.85f, 0.3f, 1.0f), 60, 20);
    static const auto red = engine::Texture::solid("ShipHealthRed", Color(0.9f, 0.2f, 0.15f, 1.0f), 60, 20);
    enemy.greenBar = green;
    enemy.redBar = red;
}

// An enemy round: a dark ball pushed off once along its forward axis, flying
// straight (the guns aim at the submarine itself); it strikes what it meets
// first. Kept at most 10 s, so a round that meets nothing does not fly on for ever.
void enemyRound(GameObject& root, float radius, float mass, float damage) {
    engine::World& world = root.world();
    shape(world, "Ball", root.transform(), engine::MeshGenerator::sphere(radius, 10, 6), Color(0.15f, 0.13f, 0.1f), {0, 0, 0});
    auto& body = root.addComponent<engine::RigidBody>();
    body.setUseGravity(false);
    body.setMass(mass);
    root.addComponent<engine::SphereCollider>(radius);
    // The gun's flash, left at the muzzle as the round flies on.
    looks::muzzleFlash(root, 1.2f * radius / 0.25f, 2.0f);
    root.addComponent<EnemyBulletScript>().damageValue = damage;  // a ship writes its own over it
    onEnemyRoundLayer(root);
    world.destroy(root, 10.0);
}

// The emplacement's missile: dropped nose-down from above the submarine's
// recorded position.
void emplacementMissile(GameObject& root) {
    engine::World& world = root.world();
    const Color grey(0.35f, 0.36f, 0.34f), red(0.8f, 0.15f, 0.1f);
    shape(world, "Body", root.transform(), engine::MeshGenerator::capsule(0.25f, 1.8f, 10, 3), grey, {0, 0, 0}, {90, 0, 0});
    shape(world, "Nose", root.transform(), engine::MeshGenerator::cone(0.25f, 0.5f, 10), red, {0, 0, 1.1f}, {90, 0, 0});
    auto& body = root.addComponent<engine::RigidBody>();
    body.setUseGravity(false);
    body.setMass(0.67f);
    root.addComponent<engine::CapsuleCollider>(0.25f, 1.8f, engine::CapsuleCollider::Direction::Z);
    root.addComponent<EnemyBulletScript>();
    onEnemyRoundLayer(root);
    root.transform().setRotation(engine::Transform::lookRotation({0, -1, 0}, {0, 0, 1}));
    world.destroy(root, 10.0);
}

// A gun tower standing from the seabed out of the water: it turns its gun to
// the submarine, fires while it is in range and calls missiles down on it.
void gunTower(GameObject& root) {
    engine::World& world = root.world();
    using MG = engine::MeshGenerator;
    root.setTag(SceneNames::Tag::StandingEnemy);
    auto& column = root.addComponent<Block>();
    column.shape = "cylinder";
    column.size = {3.5f, 32.0f, 3.5f};
    column.color = Color(0.45f, 0.44f, 0.40f);
    // A gallery round the top of the column, with its rail, and red and white
    // bands below it that stand out against rock and water.
    const Color concrete(0.5f, 0.49f, 0.45f), bandRed(0.72f, 0.14f, 0.1f), bandWhite(0.88f, 0.88f, 0.84f);
    shape(world, "Gallery", root.transform(), MG::lathe({{1.75f, -0.9f}, {2.7f, 0.0f}, {2.7f, 0.35f}}, 24), concrete,
          {0, 15.65f, 0});
    shape(world, "Rail", root.transform(), MG::torus(2.6f, 0.07f, 32, 6), bandWhite, {0, 16.75f, 0});
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(45.0f * static_cast<float>(i));
        shape(world, "Stanchion" + std::to_string(i + 1), root.transform(), MG::cylinder(0.05f, 0.75f, 4), bandWhite,
              {2.6f * std::sin(a), 16.38f, 2.6f * std::cos(a)});
    }
    for (int i = 0; i < 3; ++i)
        shape(world, "Band" + std::to_string(i + 1), root.transform(), MG::cylinder(1.8f, 0.9f, 24), i % 2 ? bandWhite : bandRed,
              {0, 13.6f - 1.8f * static_cast<float>(i), 0});
    ModelMerge::merge(root, "GunTower");  // the gallery, rail and bands: one draw
    GameObject& pivot = world.createObject("GunPivot", &root.transform());
    pivot.transform().setLocalPosition({0.0f, 17.0f, 0.0f});
    // A gun house with a sloping face, a long barrel and a heavy breech.
    shape(world, "Turret", pivot.transform(),
          MG::prism({{-1.1f, -1.1f}, {-1.1f, 0.5f}, {-0.6f, 1.2f}, {0.6f, 1.2f}, {1.1f, 0.5f}, {1.1f, -1.1f}}, 1.3f, 0.85f),
          Color(0.3f, 0.32f, 0.3f), {0, 0, 0});
    shape(world, "Breech", pivot.transform(), MG::cylinder(0.3f, 0.8f, 10), Color(0.2f, 0.2f, 0.2f), {0, 0.1f, 1.3f},
          {90, 0, 0});
    shape(world, "Barrel", pivot.transform(), MG::cylinder(0.15f, 2.4f, 8), Color(0.2f, 0.2f, 0.2f), {0, 0.1f, 1.9f},
          {90, 0, 0});
    GameObject& muzzle = world.createObject("Muzzle", &pivot.transform());
    muzzle.transform().setLocalPosition({0.0f, 0.1f, 3.6f});
    ModelMerge::merge(pivot);  // turret and barrel turn together
    pivot.addComponent<LookAtEnemy>().targetTag = SceneNames::Tag::Player;

    root.addComponent<BinnacleTrackedObjectScript>();
    auto& gun = root.addComponent<standingEnemyScript>();
    gun.bulletGenerationPoint = &muzzle;
    gun.enemyBullet = "StandingEnemyBullet";
    gun.enemyMissile = "StandingEnemyMissile";
    gun.reloadTime = 4;
    gun.detectDistance = 90;
    gun.enemyShootingStrength = 10.0f;
    gun.enemySheild = 1;
    static const auto green = engine::Texture::solid("TowerHealthGreen", Color(0.2f, 0.85f, 0.3f, 1.0f), 60, 20);
    static const auto red = engine::Texture::solid("TowerHealthRed", Color(0.9f, 0.2f, 0.15f, 1.0f), 60, 20);
    gun.greenBar = green;
    gun.redBar = red;
}

}  // namespace

void registerShipTemplates(engine::TemplateRegistry& templates) {
    templates.add("PatrolBoat", [](GameObject& root) {
        ship(root, ShipKind::PatrolBoat, {5.0f, 90.0f, 4.0f, 2.0f, 110, 70, 3, 5.0f, 1.0f});
    });
    templates.add("Destroyer", [](GameObject& root) {
        ship(root, ShipKind::Destroyer, {3.5f, 45.0f, 2.5f, 3.0f, 140, 90, 4, 10.0f, 2.0f});
    });
    // The ships' shell, and the gun towers' round and missile; the names of the
    // last two give them their smaller push.
    templates.add("EnemyShell", [](GameObject& root) { enemyRound(root, 0.25f, 2.3f, 5.0f); });
    templates.add("StandingEnemyBullet", [](GameObject& root) { enemyRound(root, 0.2f, 0.67f, 4.0f); });
    templates.add("StandingEnemyMissile", emplacementMissile);
    templates.add("GunTower", gunTower);
}

}  // namespace content
