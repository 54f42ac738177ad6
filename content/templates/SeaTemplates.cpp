#include "content/blocks/Block.h"
#include "content/blocks/MineField.h"
#include "content/blocks/SeaEnvironment.h"
#include "content/blocks/Seabed.h"
#include "content/common/ModelMerge.h"
#include "content/blocks/Waterway.h"
#include "content/common/Shapes.h"
#include "content/templates/LevelTemplates.h"
#include <glm/gtx/quaternion.hpp>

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
engine::TemplateRegistry::Builder block(const char* shapeName, glm::vec3 size, Color color) {
    return [=](GameObject& root) {
        root.setTag(SceneNames::Tag::Obstacle);
        auto& b = root.addComponent<Block>();
        b.shape = shapeName;
        b.size = size;
        b.color = color;
    };
}

// The goal: a lit ring round the trigger the boat must reach.
void goalRing(GameObject& goal) {
    engine::World& world = goal.world();
    goal.addComponent<engine::BoxCollider>(glm::vec3(14.0f, 12.0f, 8.0f)).setTrigger(true);
    goal.addComponent<targetScript>();
    auto& ring = shape(world, "TargetRing", goal.transform(), engine::MeshGenerator::cylinder(6.0f, 0.6f, 32),
                       Color(0.2f, 1.0f, 0.55f, 0.5f), {0, 0, 0}, {90, 0, 0});
    auto* material = ring.getComponent<engine::MeshRenderer>()->sharedMaterial().get();
    material->setBlendMode(engine::BlendMode::Additive);
    material->setUnlit(true);
    material->setReceivesFog(false);
    auto& sparkle = goal.addComponent<engine::ParticleSystem>();
    sparkle.rateOverTime = 12.0f;
    sparkle.startLifetime = 2.0f;
    sparkle.startSpeed = 1.5f;
    sparkle.startSize = 0.4f;
    sparkle.startColor = Color(0.5f, 1.0f, 0.7f, 0.9f);
    sparkle.coneAngle = 80.0f;
    sparkle.shapeRadius = 4.0f;
}

}  // namespace

void registerSeaTemplates(engine::TemplateRegistry& templates) {
    templates.add("Sea", [](GameObject& root) { root.addComponent<SeaEnvironment>(); });
    templates.add("Seabed", [](GameObject& root) { root.addComponent<Seabed>(); });
    templates.add("Wall", block("box", {6.0f, 34.0f, 60.0f}, kRock));
    templates.add("Pillar", block("cylinder", {6.0f, 22.0f, 6.0f}, kRock));
    templates.add("Reef", block("box", {10.0f, 6.0f, 14.0f}, kCoral));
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
