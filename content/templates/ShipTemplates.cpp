#include <string>

#include "content/blocks/ShellFlight.h"
#include "content/common/Shapes.h"
#include "content/levels/ShipModels.h"
#include "content/templates/LevelTemplates.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "game/core/SceneNames.h"
#include "game/enemies/EnemyScript.h"

namespace content {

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
    auto& agent = root.addComponent<engine::NavMeshAgent>();
    agent.setSpeed(t.speed);
    agent.setAngularSpeed(t.angularSpeed);
    agent.setAcceleration(t.acceleration);
    agent.setRadius(t.radius);
    agent.setStoppingDistance(25.0f);  // stands off and shoots rather than rams

    auto& smoke = parts.smoke->addComponent<engine::ParticleSystem>();
    smoke.rateOverTime = 14.0f;
    smoke.startLifetime = 3.0f;
    smoke.startSpeed = 1.5f;
    smoke.startSize = 1.2f;
    smoke.endSizeFactor = 3.0f;
    smoke.coneAngle = 12.0f;
    smoke.startColor = Color(0.1f, 0.1f, 0.1f, 0.85f);
    smoke.endColor = Color(0.3f, 0.3f, 0.3f, 0.0f);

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

// An enemy shell: a small dark ball in flight.
void enemyShell(GameObject& root) {
    engine::World& world = root.world();
    shape(world, "Ball", root.transform(), engine::MeshGenerator::sphere(0.25f, 10, 6), Color(0.15f, 0.13f, 0.1f), {0, 0, 0});
    auto& body = root.addComponent<engine::RigidBody>();
    body.setUseGravity(false);
    body.setMass(0.2f);
    root.addComponent<engine::SphereCollider>(0.25f);
    root.addComponent<ShellFlight>();
}

}  // namespace

void registerShipTemplates(engine::TemplateRegistry& templates) {
    templates.add("PatrolBoat", [](GameObject& root) {
        ship(root, ShipKind::PatrolBoat, {5.0f, 90.0f, 4.0f, 2.0f, 110, 70, 3, 5.0f, 1.0f});
    });
    templates.add("Destroyer", [](GameObject& root) {
        ship(root, ShipKind::Destroyer, {3.5f, 45.0f, 2.5f, 3.0f, 140, 90, 4, 10.0f, 2.0f});
    });
    templates.add("EnemyShell", enemyShell);
}

}  // namespace content
