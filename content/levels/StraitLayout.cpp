/*
 * Builds the strait as a tree of objects under one root, all in a single call with no state kept
 * afterwards. Solid scenery goes through a helper that pairs a drawn box with a collider of the
 * same size, while the sea floor is a collider with no mesh added here. The mine field and the
 * goal are trigger volumes, with their visible parts hung beneath them as children. The goal also
 * carries the script component and a particle system.
 */
#include "content/levels/StraitLayout.h"

#include "content/common/Shapes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/targetScript.h"

namespace content {

namespace {

using engine::Color;
using MG = engine::MeshGenerator;

const Color kRock(0.36f, 0.33f, 0.30f);
const Color kDarkRock(0.25f, 0.24f, 0.23f);
const Color kCoral(0.75f, 0.35f, 0.30f);

// A solid block that the submarine bumps against.
engine::GameObject& block(engine::World& world, engine::Transform& parent, const char* name, glm::vec3 size,
                          glm::vec3 position, Color color) {
    // One size feeds both the mesh and the collider, so a change to a block keeps what is seen and
    // what is hit in step.
    engine::GameObject& o = shape(world, name, parent, MG::box(size), color, position);
    o.setTag("Obstacle");
    o.addComponent<engine::BoxCollider>(size);
    return o;
}

}  // namespace

void StraitLayout::build(engine::World& world) {
    // The root stays at the origin, so positions under it can be compared directly with kSpawn and
    // kGoal.
    engine::GameObject& strait = world.createObject("Strait");
    engine::Transform& root = strait.transform();

    // The walls of the channel, and the sea floor as a slab the boat rests on.
    const float length = 260.0f;
    // Half the 6 m thickness is added to the offset, which puts the inner faces exactly at x = -28
    // and x = 28.
    block(world, root, "WallLeft", {6.0f, 34.0f, length}, {-kHalfWidth - 3.0f, 14.0f, 25.0f}, kRock);
    block(world, root, "WallRight", {6.0f, 34.0f, length}, {kHalfWidth + 3.0f, 14.0f, 25.0f}, kRock);
    // The end walls fit between the side walls, which run on past them from z = -105 to 155, so
    // the corners stay closed.
    block(world, root, "WallBack", {2 * kHalfWidth, 34.0f, 6.0f}, {0.0f, 14.0f, -88.0f}, kDarkRock);
    block(world, root, "WallFront", {2 * kHalfWidth, 34.0f, 6.0f}, {0.0f, 14.0f, 138.0f}, kDarkRock);
    engine::GameObject& floor = world.createObject("SeaFloor", &root);
    // Centred at y = 1 and 2 m thick, the slab has its top at y = 2; pillars and reefs start at y
    // = 1, sunk into it.
    floor.transform().setPosition({0.0f, 1.0f, 25.0f});
    floor.addComponent<engine::BoxCollider>(glm::vec3(2 * kHalfWidth, 2.0f, length));

    // Pillars and reefs along the sides of the fairway.
    const glm::vec3 pillars[] = {{-16, 12, -20}, {14, 12, 5}, {-12, 12, 35}, {17, 12, 60}, {-18, 12, 85}};
    int n = 0;
    for (const glm::vec3& p : pillars) {
        std::string name = "Pillar" + std::to_string(++n);
        engine::GameObject& pillar = shape(world, name, root, MG::cylinder(3.0f, 22.0f), n % 2 ? kRock : kDarkRock, p);
        pillar.setTag("Obstacle");
        // The square box approximates the round pillar of radius 3: its faces lie 2.5 m from the
        // axis, its corners about 3.5 m.
        pillar.addComponent<engine::BoxCollider>(glm::vec3(5.0f, 22.0f, 5.0f));
    }
    block(world, root, "ReefLeft", {10.0f, 6.0f, 14.0f}, {-20.0f, 4.0f, 48.0f}, kCoral);
    block(world, root, "ReefRight", {9.0f, 5.0f, 12.0f}, {21.0f, 3.5f, -35.0f}, kCoral);

    // The mine field: a trigger tagged "New tag" round a cluster of mines.
    engine::GameObject& mines = world.createObject("MineField", &root);
    mines.setTag("New tag");
    mines.transform().setPosition({20.0f, 12.0f, 25.0f});
    mines.addComponent<engine::BoxCollider>(glm::vec3(10.0f, 14.0f, 14.0f)).setTrigger(true);
    const glm::vec3 minePositions[] = {{-3, -4, -4}, {2, 0, 3}, {-1, 4, 0}, {3, -3, -5}};
    // The counter is shared with the pillars, so it restarts for the names to begin at Mine1.
    n = 0;
    for (const glm::vec3& m : minePositions) {
        // Positions are offsets from the field's centre: the first mine, at {-3, -4, -4}, lands at
        // (17, 8, 21).
        shape(world, "Mine" + std::to_string(++n), mines.transform(), MG::sphere(0.9f, 12, 8), Color(0.15f, 0.15f, 0.15f),
              m);
    }

    // The goal volume: a lit ring of buoys round a trigger the boat must reach.
    engine::GameObject& goal = world.createObject("Target", &root);
    goal.transform().setPosition(kGoal);
    goal.addComponent<engine::BoxCollider>(glm::vec3(14.0f, 12.0f, 8.0f)).setTrigger(true);
    goal.addComponent<targetScript>();
    // The quarter turn about x lays the cylinder's axis along z, so its round face meets a boat
    // coming up the channel.
    auto& ring = shape(world, "TargetRing", goal.transform(), MG::cylinder(6.0f, 0.6f, 32), Color(0.2f, 1.0f, 0.55f, 0.5f),
                       {0, 0, 0}, {90, 0, 0});
    auto* material = ring.getComponent<engine::MeshRenderer>()->sharedMaterial().get();
    material->setBlendMode(engine::BlendMode::Additive);
    material->setUnlit(true);
    // Without fog the marker keeps its colour at a distance; the spawn point is 170 m away.
    material->setReceivesFog(false);
    auto& sparkle = goal.addComponent<engine::ParticleSystem>();
    // At 12 a second, each living 2 seconds, about 24 particles are alive at once.
    sparkle.rateOverTime = 12.0f;
    sparkle.startLifetime = 2.0f;
    sparkle.startSpeed = 1.5f;
    sparkle.startSize = 0.4f;
    sparkle.startColor = Color(0.5f, 1.0f, 0.7f, 0.9f);
    sparkle.coneAngle = 80.0f;
    sparkle.shapeRadius = 4.0f;
}

}  // namespace content
