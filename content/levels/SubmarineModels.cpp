#include "content/levels/SubmarineModels.h"

#include "content/common/ModelMerge.h"
#include "content/common/Shapes.h"
#include "engine/render/MeshGenerator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "game/player/PropellerSpin.h"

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

int submarineGaragePrice(int index) {
    // Each boat costs about twice the one before it, so a campaign's coins buy
    // the next one every few levels.
    constexpr int kPrices[kSubmarineModels] = {0, 3000, 6000, 12000, 20000, 30000};
    return kPrices[index];
}

glm::vec3 submarineHullSize(int index) {
    const Design& d = kDesigns[index];
    return {2.0f * d.radius, 2.0f * d.radius, d.length + 2.0f * d.radius};
}

namespace {

using MG = engine::MeshGenerator;

// The hull's profile from the stern's tip to the bow: a cone tapering to the
// propeller shaft, a long straight middle and a round bow, as radii of the
// full radius at shares of the length.
std::shared_ptr<engine::Mesh> hullMesh(float length, float radius) {
    std::vector<glm::vec2> profile;
    for (float t : {0.0f, 0.03f, 0.07f, 0.12f, 0.18f, 0.24f, 0.3f, 0.8f, 0.85f, 0.89f, 0.925f, 0.955f, 0.98f, 1.0f}) {
        float r = 1.0f;
        if (t < 0.3f) {
            const float u = 1.0f - t / 0.3f;
            r = 0.1f + 0.9f * (1.0f - u * u);
        } else if (t > 0.8f) {
            const float u = (t - 0.8f) / 0.2f;
            r = std::sqrt(std::max(0.0f, 1.0f - u * u));
        }
        profile.emplace_back(radius * r, length * (t - 0.5f));
    }
    return MG::lathe(profile, 24);
}

// A control surface as a flat plate `thickness` thick: root chord at the
// middle, narrower swept-back tips at +-span / 2, leading edge along +z.
std::shared_ptr<engine::Mesh> finMesh(float span, float rootChord, float tipChord, float sweep, float thickness) {
    const float s = 0.5f * span, r = 0.5f * rootChord;
    return MG::prism({{-s, -r - sweep}, {-s, tipChord - r - sweep}, {0, r}, {s, tipChord - r - sweep}, {s, -r - sweep}},
                     thickness);
}

// The screw at the stern, on its own child so that it can turn: a hub and
// five twisted blades, folded into one draw.
engine::GameObject& propeller(engine::World& world, engine::Transform& hull, const Design& d) {
    engine::GameObject& screw = world.createObject("Propeller", &hull);
    screw.transform().setLocalPosition({0.0f, 0.0f, -0.5f * d.length - 0.08f});
    engine::Transform& t = screw.transform();
    shape(world, "Hub", t, MG::cone(0.16f * d.radius, 0.5f * d.radius, 12), d.trim, {0, 0, -0.1f * d.radius}, {-90, 0, 0});
    const float blade = 0.45f * d.radius;
    for (int k = 0; k < 5; ++k) {
        const glm::quat turn = glm::angleAxis(glm::radians(72.0f * static_cast<float>(k)), glm::vec3(0, 0, 1));
        engine::GameObject& b = shape(world, "Blade" + std::to_string(k + 1), t,
                                      MG::box({0.2f * d.radius, blade, 0.04f}), d.trim,
                                      turn * glm::vec3(0.0f, 0.12f * d.radius + 0.5f * blade, 0.0f));
        // Each blade is pitched about its own length, as a screw's are.
        b.transform().setLocalRotation(turn * glm::angleAxis(glm::radians(35.0f), glm::vec3(0, 1, 0)));
    }
    ModelMerge::merge(screw, std::string(d.name) + "Propeller");
    return screw;
}

}  // namespace

engine::GameObject& buildSubmarineModel(engine::World& world, engine::GameObject& root, int index, bool spinning) {
    const Design& d = kDesigns[index];
    engine::Transform& t = root.transform();
    // The hull is turned on its side so that its length runs along z.
    shape(world, std::string(d.name) + "Hull", t, hullMesh(d.length, d.radius), d.hull, {0, 0, 0}, {90, 0, 0});
    // A flat casing along the top of the hull, the deck the crew stand on.
    shape(world, "Casing", t, MG::prism({{-0.3f, -0.25f}, {-0.3f, 0.2f}, {0, 0.25f}, {0.3f, 0.2f}, {0.3f, -0.25f}}, 0.2f, 0.6f),
          d.tower, {0, 0.92f * d.radius, 0.05f * d.length}, {0, 0, 0})
        .transform()
        .setLocalScale({d.radius, 1.0f, 1.3f * d.length});
    // The sail: a streamlined tower, round at its leading edge and thin at its
    // trailing one, rising out of the casing, with a band of the trim colour.
    const float towerBase = 0.75f * d.radius;
    const float w = 0.36f * d.radius, l = 0.5f * d.towerLength;
    const std::vector<glm::vec2> sail = {{-w, -0.2f * l}, {-0.85f * w, 0.5f * l}, {-0.45f * w, 0.9f * l}, {0, l},
                                         {0.45f * w, 0.9f * l}, {0.85f * w, 0.5f * l}, {w, -0.2f * l}, {0.3f * w, -l},
                                         {-0.3f * w, -l}};
    const float towerZ = d.length * 0.12f;
    const float towerTall = d.radius - towerBase + d.towerHeight;
    shape(world, "Tower", t, MG::prism(sail, towerTall), d.tower, {0, towerBase + 0.5f * towerTall, towerZ});
    std::vector<glm::vec2> band;
    for (const glm::vec2& q : sail) band.push_back(q * 1.04f);
    shape(world, "TowerTrim", t, MG::prism(band, 0.14f), d.trim, {0, d.radius + d.towerHeight - 0.12f, towerZ});
    // Planes on the sail, a cross of planes and rudders at the stern.
    shape(world, "SailPlanes", t, finMesh(2.3f * d.radius, 0.55f, 0.32f, 0.12f, 0.07f), d.tower,
          {0, d.radius + 0.45f * d.towerHeight, towerZ + 0.15f * d.towerLength});
    const float sternZ = -0.38f * d.length;
    shape(world, "SternPlanes", t, finMesh(2.5f * d.radius, 0.9f, 0.45f, 0.2f, 0.08f), d.hull, {0, 0, sternZ});
    shape(world, "Rudder", t, finMesh(2.0f * d.radius, 0.9f, 0.45f, 0.2f, 0.08f), d.hull, {0, 0, sternZ}, {0, 0, 90});
    const float scopeTop = d.radius + d.towerHeight + 0.5f;
    shape(world, "Periscope", t, MG::cylinder(0.06f, 1.0f, 8), d.trim, {0, scopeTop - 0.4f, towerZ + 0.2f * d.towerLength});
    if (d.twinPeriscope)
        shape(world, "Mast", t, MG::cylinder(0.05f, 0.8f, 8), d.trim, {0, scopeTop - 0.5f, towerZ - 0.15f * d.towerLength});
    shape(world, "BowStripe", t, MG::cylinder(d.radius * 1.01f, 0.15f, 24), d.trim, {0, 0, d.length * 0.3f}, {90, 0, 0});
    engine::GameObject& screw = propeller(world, t, d);
    if (spinning) screw.addComponent<PropellerSpin>();
    // Everything but the propeller stays put: the hull draws as one.
    ModelMerge::merge(root, d.name);
    return screw;
}

}  // namespace content
