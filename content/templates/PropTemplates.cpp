// Props that bring a level's water to life: buoys and debris riding the
// surface on their own physics, and lamps and beacons that shuttle between
// two markers placed in the level file. None of them is in anyone's way: the
// floating ones are light enough for a submarine to shoulder aside, and all
// of them sit on the layer that the sights look through and the rounds of
// both sides fly through.

#include "content/common/ModelMerge.h"
#include "content/common/Shapes.h"
#include "content/templates/LevelTemplates.h"
#include "engine/core/Layers.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/core/SceneNames.h"
#include "game/effects/FloatObjectScript.h"
#include "game/effects/Lerp.h"
#include "game/player/SubmarineMovement.h"

namespace content {

// Off the queries' layer, and kept apart from both sides' rounds, so that a
// barrel drifting in front of a gun neither stops its shell nor pulls the
// sights onto itself. A blast still tosses it, as that looks for bodies near
// it whatever their layer.
void clearOfRounds(engine::GameObject& root) {
    root.setLayer(engine::Layers::kIgnoreRaycast);
    auto* physics = engine::Engine::current().module<engine::PhysicsWorld>();
    if (!physics) return;
    for (const char* rounds : {SceneNames::Layer::Bullet, SceneNames::Layer::EnemyRound})
        if (const int layer = engine::Layers::nameToLayer(rounds); layer >= 0)
            physics->ignoreLayerCollision(engine::Layers::kIgnoreRaycast, layer);
}

namespace {

using engine::Color;
using engine::GameObject;
using MG = engine::MeshGenerator;

// A part that glows by itself, bright through the murk.
GameObject& lamp(GameObject& root, const char* name, std::shared_ptr<engine::Mesh> mesh, Color color, glm::vec3 at) {
    return glowing(shape(root.world(), name, root.transform(), std::move(mesh), color, at));
}

// A soft additive glow round a lamp, or a beam below it.
GameObject& glow(GameObject& root, const char* name, std::shared_ptr<engine::Mesh> mesh, Color color, glm::vec3 at) {
    GameObject& o = lamp(root, name, std::move(mesh), color, at);
    o.getComponent<engine::MeshRenderer>()->sharedMaterial()->setBlendMode(engine::BlendMode::Additive);
    return o;
}

// The body of a floating prop, light so that a submarine shoulders it aside,
// resting with its centre `ride` metres above the water. A buoyant
// FloatObjectScript lifts g per unit of its factor and the band is 2 m, so a
// prop of m kg rests 2 × (1 − m − DownForce / g) above the water level;
// DownForce is chosen for the height.
void floating(GameObject& root, float mass, float ride) {
    clearOfRounds(root);
    auto& body = root.addComponent<engine::RigidBody>();
    body.setMass(mass);
    body.setDrag(0.3f);  // the water slows a prop that was pushed, gently
    body.setAngularDrag(1.5f);
    auto& floats = root.addComponent<FloatObjectScript>();
    floats.waterLevel = SubmarineMovement::kSurfaceHeight;
    floats.buoyant = true;
    const float g = 9.81f;
    floats.DownForce = g * (1.0f - mass - ride / floats.waterTreshold);
}

// A channel buoy: a red float with a white band, a short mast and an amber
// lamp on top. It stays upright, as its weight hangs low.
void buoy(GameObject& root) {
    engine::World& world = root.world();
    const Color red(0.72f, 0.12f, 0.10f), white(0.9f, 0.9f, 0.88f), iron(0.22f, 0.22f, 0.24f);
    shape(world, "Float", root.transform(), MG::cylinder(0.6f, 1.2f, 16), red, {0, 0, 0});
    shape(world, "Band", root.transform(), MG::cylinder(0.62f, 0.3f, 16), white, {0, 0.2f, 0});
    shape(world, "Mast", root.transform(), MG::cylinder(0.07f, 1.5f, 6), iron, {0, 1.3f, 0});
    shape(world, "Cap", root.transform(), MG::cone(0.3f, 0.4f, 8), red, {0, 2.1f, 0});
    lamp(root, "Lamp", MG::sphere(0.16f, 8, 6), Color(1.0f, 0.75f, 0.25f), {0, 2.45f, 0});
    ModelMerge::merge(root);
    root.addComponent<engine::BoxCollider>(glm::vec3(1.2f, 1.2f, 1.2f));
    floating(root, 0.3f, 0.0f);
    root.getComponent<engine::RigidBody>()->setConstraints(engine::RigidBodyConstraints::FreezeRotationX |
                                                           engine::RigidBodyConstraints::FreezeRotationZ);
}

// An oil drum on its side, with two rims.
void barrel(GameObject& root) {
    engine::World& world = root.world();
    const Color drum(0.16f, 0.32f, 0.55f), rim(0.12f, 0.2f, 0.32f);
    shape(world, "Drum", root.transform(), MG::cylinder(0.35f, 1.0f, 12), drum, {0, 0, 0}, {0, 0, 90});
    shape(world, "RimA", root.transform(), MG::cylinder(0.37f, 0.06f, 12), rim, {-0.3f, 0, 0}, {0, 0, 90});
    shape(world, "RimB", root.transform(), MG::cylinder(0.37f, 0.06f, 12), rim, {0.3f, 0, 0}, {0, 0, 90});
    ModelMerge::merge(root);
    root.addComponent<engine::CapsuleCollider>(0.35f, 1.0f, engine::CapsuleCollider::Direction::X);
    floating(root, 0.2f, 0.1f);
}

// A wooden crate, its edges darker slats.
void crate(GameObject& root) {
    engine::World& world = root.world();
    const Color wood(0.55f, 0.4f, 0.22f), slat(0.38f, 0.26f, 0.14f);
    shape(world, "Box", root.transform(), MG::box({0.9f, 0.9f, 0.9f}), wood, {0, 0, 0});
    for (int side : {-1, 1}) {
        shape(world, side < 0 ? "SlatLow" : "SlatHigh", root.transform(), MG::box({0.94f, 0.12f, 0.94f}), slat,
              {0, side * 0.38f, 0});
    }
    ModelMerge::merge(root);
    root.addComponent<engine::BoxCollider>(glm::vec3(0.9f));
    floating(root, 0.2f, 0.15f);
}

// A broken plank: long, thin and light.
void plank(GameObject& root) {
    shape(root.world(), "Board", root.transform(), MG::box({2.6f, 0.12f, 0.35f}), Color(0.5f, 0.38f, 0.25f), {0, 0, 0});
    root.addComponent<engine::BoxCollider>(glm::vec3(2.6f, 0.12f, 0.35f));
    floating(root, 0.12f, 0.02f);
}

// The mover of a shuttling prop: it carries itself between the level's two markers.
void shuttle(GameObject& root, float speed) {
    clearOfRounds(root);
    auto& mover = root.addComponent<Lerp>();
    mover.moveThisObject = true;
    mover.moveSpeed = speed;
}

// A marker lamp that rides up and down its mooring cable: a dark housing, a
// green light and its glow.
void markerLight(GameObject& root) {
    engine::World& world = root.world();
    shape(world, "Housing", root.transform(), MG::cylinder(0.22f, 0.5f, 8), Color(0.18f, 0.2f, 0.22f), {0, 0, 0});
    shape(world, "Hood", root.transform(), MG::cone(0.3f, 0.25f, 8), Color(0.18f, 0.2f, 0.22f), {0, 0.38f, 0});
    lamp(root, "Light", MG::sphere(0.2f, 8, 6), Color(0.35f, 1.0f, 0.55f), {0, -0.3f, 0});
    glow(root, "Glow", MG::sphere(0.9f, 10, 8), Color(0.1f, 0.45f, 0.2f, 1.0f), {0, -0.3f, 0});
    ModelMerge::merge(root);
    shuttle(root, 1.5f);
}

// A sonar buoy adrift on the surface: a yellow float, its antenna and a red
// beacon.
void sonarBuoy(GameObject& root) {
    engine::World& world = root.world();
    const Color yellow(0.9f, 0.75f, 0.15f), grey(0.35f, 0.36f, 0.38f);
    shape(world, "Float", root.transform(), MG::sphere(0.5f, 12, 8), yellow, {0, 0, 0});
    shape(world, "Collar", root.transform(), MG::cylinder(0.52f, 0.12f, 12), grey, {0, 0, 0});
    shape(world, "Antenna", root.transform(), MG::cylinder(0.03f, 1.4f, 4), grey, {0, 1.1f, 0});
    lamp(root, "Beacon", MG::sphere(0.1f, 6, 4), Color(1.0f, 0.2f, 0.15f), {0, 1.85f, 0});
    ModelMerge::merge(root);
    shuttle(root, 0.8f);
}

// A searchlight running along a line between two posts, its beam cast down
// into the water.
void searchlight(GameObject& root) {
    engine::World& world = root.world();
    shape(world, "Head", root.transform(), MG::cylinder(0.4f, 0.5f, 10), Color(0.25f, 0.26f, 0.28f), {0, 0, 0});
    lamp(root, "Lens", MG::cylinder(0.32f, 0.04f, 10), Color(1.0f, 0.97f, 0.85f), {0, -0.27f, 0});
    glow(root, "Beam", MG::cone(2.5f, 12.0f, 14), Color(0.22f, 0.22f, 0.18f, 1.0f), {0, -6.3f, 0});
    ModelMerge::merge(root);
    shuttle(root, 2.5f);
}

}  // namespace

void registerPropTemplates(engine::TemplateRegistry& templates) {
    templates.add("Buoy", buoy);
    templates.add("Barrel", barrel);
    templates.add("Crate", crate);
    templates.add("Plank", plank);
    templates.add("MarkerLight", markerLight);
    templates.add("SonarBuoy", sonarBuoy);
    templates.add("Searchlight", searchlight);
    // An end of a shuttling prop's run: a point in the level and nothing else.
    templates.add("Marker", [](GameObject&) {});
}

}  // namespace content
