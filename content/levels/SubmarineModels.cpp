#include "content/levels/SubmarineModels.h"

#include "content/common/ModelMerge.h"
#include "content/common/Shapes.h"
#include "engine/render/MeshGenerator.h"

namespace content {

namespace {

struct Design {
    const char* name;
    float length;  // metres, bow to stern
    float radius;
    float towerHeight;
    float towerLength;
    engine::Color hull;
    engine::Color tower;
    engine::Color trim;
    bool twinPeriscope;
};

// From the starting boat to the flagship: longer, heavier, brighter trim.
constexpr Design kDesigns[kSubmarineModels] = {
    {"Minnow", 6.0f, 0.8f, 1.0f, 1.6f, {0.32f, 0.36f, 0.30f}, {0.28f, 0.32f, 0.27f}, {0.80f, 0.65f, 0.20f}, false},
    {"Barracuda", 7.0f, 0.85f, 1.1f, 1.8f, {0.20f, 0.26f, 0.36f}, {0.18f, 0.22f, 0.30f}, {0.85f, 0.85f, 0.85f}, false},
    {"Stingray", 7.5f, 0.95f, 0.9f, 2.6f, {0.12f, 0.12f, 0.14f}, {0.15f, 0.15f, 0.17f}, {0.75f, 0.10f, 0.10f}, true},
    {"Narwhal", 8.5f, 1.0f, 1.3f, 2.0f, {0.55f, 0.58f, 0.62f}, {0.45f, 0.48f, 0.52f}, {0.10f, 0.35f, 0.70f}, false},
    {"Leviathan", 9.5f, 1.15f, 1.4f, 2.4f, {0.30f, 0.12f, 0.10f}, {0.26f, 0.10f, 0.09f}, {0.90f, 0.75f, 0.25f}, true},
    {"Kraken", 10.5f, 1.25f, 1.6f, 3.0f, {0.10f, 0.20f, 0.16f}, {0.08f, 0.16f, 0.13f}, {0.20f, 0.90f, 0.70f}, true},
};

}  // namespace

const char* submarineName(int index) { return kDesigns[index].name; }

glm::vec3 submarineHullSize(int index) {
    const Design& d = kDesigns[index];
    return {2.0f * d.radius, 2.0f * d.radius, d.length + 2.0f * d.radius};
}

void buildSubmarineModel(engine::World& world, engine::GameObject& root, int index) {
    const Design& d = kDesigns[index];
    engine::Transform& t = root.transform();
    using MG = engine::MeshGenerator;
    // The capsule stands along y; lying it down puts its length along z.
    shape(world, std::string(d.name) + "Hull", t, MG::capsule(d.radius, d.length), d.hull, {0, 0, 0}, {90, 0, 0});
    shape(world, "Tower", t, MG::box({0.7f * d.radius, d.towerHeight, d.towerLength}), d.tower,
          {0, d.radius + d.towerHeight * 0.45f, d.length * 0.12f});
    shape(world, "TowerTrim", t, MG::box({0.72f * d.radius, 0.12f, d.towerLength * 1.02f}), d.trim,
          {0, d.radius + d.towerHeight * 0.9f, d.length * 0.12f});
    shape(world, "SailPlanes", t, MG::box({2.2f * d.radius, 0.08f, 0.5f}), d.tower,
          {0, d.radius + d.towerHeight * 0.5f, d.length * 0.12f + 0.3f});
    shape(world, "SternPlanes", t, MG::box({2.6f * d.radius, 0.08f, 0.6f}), d.hull, {0, 0, -d.length * 0.42f});
    shape(world, "Rudder", t, MG::box({0.08f, 1.6f * d.radius, 0.6f}), d.hull, {0, 0, -d.length * 0.44f});
    shape(world, "Propeller", t, MG::cylinder(0.45f * d.radius, 0.12f, 8), d.trim, {0, 0, -d.length * 0.5f},
          {90, 0, 0});
    const float scopeTop = d.radius + d.towerHeight + 0.5f;
    shape(world, "Periscope", t, MG::cylinder(0.06f, 1.0f, 8), d.trim, {0, scopeTop - 0.4f, d.length * 0.16f});
    if (d.twinPeriscope)
        shape(world, "Mast", t, MG::cylinder(0.05f, 0.8f, 8), d.trim, {0, scopeTop - 0.5f, d.length * 0.05f});
    shape(world, "BowStripe", t, MG::cylinder(d.radius * 1.01f, 0.15f), d.trim, {0, 0, d.length * 0.3f}, {90, 0, 0});
    // None of these parts moves on its own: the whole boat draws as one.
    ModelMerge::merge(root, d.name);
}

}  // namespace content
