#include "content/blocks/Block.h"
#include "content/blocks/GoalBuoy.h"
#include "content/blocks/MineField.h"
#include "content/blocks/Lamp.h"
#include "content/blocks/SeaEnvironment.h"
#include "content/blocks/Seabed.h"
#include "content/common/ModelMerge.h"
#include "content/blocks/Waterway.h"
#include "content/common/Shapes.h"
#include "content/templates/LevelTemplates.h"
#include <glm/gtx/quaternion.hpp>

#include <cmath>
#include <string>

#include "engine/core/TemplateRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/SceneNames.h"
#include "game/enemies/targetScript.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;

const Color kRock(0.36f, 0.33f, 0.30f);
const Color kDarkRock(0.25f, 0.24f, 0.23f);
const Color kCoral(0.75f, 0.35f, 0.30f);

// A solid block of the layout, with the look of its kind until the level
// file says otherwise.
engine::TemplateRegistry::Builder block(const char* shapeName, glm::vec3 size, Color color, float relief = 0.0f) {
    return [=](GameObject& root) {
        root.setTag(SceneNames::Tag::Obstacle);
        auto& b = root.addComponent<Block>();
        b.shape = shapeName;
        b.size = size;
        b.color = color;
        b.relief = relief;
    };
}

// The goal: a lit ring round the trigger the boat must reach, with lamps on
// its rim, and above it on the surface a moored buoy whose beacon shows
// where the goal lies from far off.
void goalRing(GameObject& goal) {
    engine::World& world = goal.world();
    using MG = engine::MeshGenerator;
    goal.addComponent<engine::BoxCollider>(glm::vec3(14.0f, 12.0f, 8.0f)).setTrigger(true);
    goal.addComponent<targetScript>();
    engine::Transform& t = goal.transform();
    const Color green(0.25f, 1.0f, 0.55f), lamp(1.0f, 0.95f, 0.55f);
    glowing(shape(world, "TargetRing", t, MG::torus(6.0f, 0.32f, 48, 10), green, {0, 0, 0}, {90, 0, 0}));
    glowing(shape(world, "TargetRim", t, MG::torus(6.0f, 0.12f, 48, 6), Color(0.9f, 1.0f, 0.9f), {0, 0, 0.35f}, {90, 0, 0}));
    const auto bulb = MG::sphere(0.45f, 10, 6);
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(45.0f * static_cast<float>(i) + 22.5f);
        glowing(shape(world, "RingLamp" + std::to_string(i + 1), t, bulb, lamp, {6.0f * std::cos(a), 6.0f * std::sin(a), 0}));
    }
    // The buoy rides on the surface over the ring, at the 8 m above its middle
    // of a ring at the usual depth until GoalBuoy lifts it for a deeper one;
    // its parts sit on a child of their own, and so does the mooring line.
    const float surface = 8.0f;
    GameObject& buoy = world.createObject(GoalBuoy::kBuoyName, &t);
    buoy.transform().setLocalPosition({0, surface, 0});
    engine::Transform& b = buoy.transform();
    shape(world, "BuoyFloat", b, MG::lathe({{0.2f, -0.9f}, {1.0f, -0.5f}, {1.1f, 0.0f}, {0.9f, 0.35f}}, 16),
          Color(0.9f, 0.35f, 0.1f), {0, 0, 0});
    shape(world, "BuoyBand", b, MG::cylinder(1.12f, 0.2f, 16), Color(0.95f, 0.95f, 0.9f), {0, 0.05f, 0});
    shape(world, "BuoyMast", b, MG::lathe({{0.5f, 0.0f}, {0.2f, 0.4f}, {0.12f, 1.8f}}, 10), Color(0.9f, 0.35f, 0.1f),
          {0, 0.35f, 0});
    glowing(shape(world, "Beacon", b, MG::sphere(0.35f, 12, 8), green, {0, 2.35f, 0}));
    ModelMerge::merge(buoy, "Buoy");
    GameObject& mooring = world.createObject(GoalBuoy::kMooringName, &t);
    mooring.transform().setLocalPosition({0, GoalBuoy::kRimHeight, 0});
    mooring.transform().setLocalScale({1, surface - GoalBuoy::kRimHeight, 1});
    shape(world, "MooringLine", mooring.transform(), MG::cylinder(0.06f, 1.0f, 6), Color(0.3f, 0.3f, 0.28f), {0, 0.5f, 0});
    goal.addComponent<GoalBuoy>();
    ModelMerge::merge(goal, "Goal");  // the lit ring and its lamps one draw

    // A soft glow filling the ring, seen through.
    auto& glow = shape(world, "TargetGlow", t, MG::cylinder(5.9f, 0.1f, 40), Color(0.2f, 1.0f, 0.55f, 0.22f), {0, 0, 0},
                       {90, 0, 0});
    glowing(glow).getComponent<engine::MeshRenderer>()->sharedMaterial()->setBlendMode(engine::BlendMode::Additive);
    auto& sparkle = goal.addComponent<engine::ParticleSystem>();
    sparkle.rateOverTime = 12.0f;
    sparkle.startLifetime = 2.0f;
    sparkle.startSpeed = 1.5f;
    sparkle.sprite = engine::ParticleSprite::Spark;
    sparkle.glow = true;
    sparkle.startSize = {0.25f, 0.5f};
    sparkle.startColor = Color(0.5f, 1.0f, 0.7f, 0.9f);
    sparkle.coneAngle = 80.0f;
    sparkle.shapeRadius = 4.0f;
}

}  // namespace

void registerSeaTemplates(engine::TemplateRegistry& templates) {
    templates.add("Sea", [](GameObject& root) { root.addComponent<SeaEnvironment>(); });
    templates.add("Lamp", [](GameObject& root) { root.addComponent<Lamp>(); });
    templates.add("Seabed", [](GameObject& root) { root.addComponent<Seabed>(); });
    templates.add("Wall", block("box", {6.0f, 34.0f, 60.0f}, kRock, 0.7f));
    templates.add("Pillar", block("cylinder", {6.0f, 22.0f, 6.0f}, kRock, 0.6f));
    templates.add("Reef", block("box", {10.0f, 6.0f, 14.0f}, kCoral, 0.6f));
    templates.add("Rock", block("rock", {4.0f, 3.0f, 5.0f}, kDarkRock));
    templates.add("MineField", [](GameObject& root) {
        root.setTag(SceneNames::Tag::HazardTrigger);
        root.addComponent<MineField>();
    });
    templates.add("GoalRing", goalRing);
    // A rock bristling with spikes: a scrape costs the hull more than a wall
    // does (the submarine knows spikes by a name with "kate" in it).
    templates.add("SpikedRock", [](GameObject& root) {
        block("rock", {4.0f, 4.0f, 4.0f}, kDarkRock)(root);
        const glm::vec3 tips[] = {{0, 1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0.7f, 0.7f, 0}, {-0.7f, 0.7f, 0}};
        int n = 0;
        for (const glm::vec3& d : tips) {
            GameObject& spike = shape(root.world(), "Spike" + std::to_string(++n), root.transform(),
                                      engine::MeshGenerator::cone(0.35f, 1.6f, 6), Color(0.2f, 0.2f, 0.22f), d * 2.0f);
            spike.transform().setLocalRotation(glm::rotation(glm::vec3(0, 1, 0), glm::normalize(d)));
        }
        ModelMerge::merge(root);  // the rock and its spikes: one draw
    });
    templates.add("Waterway", [](GameObject& root) { root.addComponent<Waterway>(); });
}

}  // namespace content
