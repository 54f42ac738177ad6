#include "content/levels/ShipModels.h"

#include "content/common/ModelMerge.h"
#include "content/common/Shapes.h"
#include "engine/render/MeshGenerator.h"

#include <string>
#include <vector>

namespace content {

namespace {

struct ShipDesign {
    float length, beam, freeboard;  // metres
    float bridgeLength, bridgeHeight;
    int funnels;
    engine::Color hull, deck, upper, trim;
};

const ShipDesign& design(ShipKind kind) {
    static const ShipDesign patrol{9.0f, 2.6f, 1.0f, 2.4f, 1.6f, 0, {0.42f, 0.44f, 0.46f}, {0.30f, 0.28f, 0.25f},
                                   {0.80f, 0.80f, 0.78f}, {0.70f, 0.12f, 0.10f}};
    static const ShipDesign destroyer{16.0f, 3.6f, 1.6f, 3.6f, 2.6f, 2, {0.30f, 0.33f, 0.36f}, {0.26f, 0.25f, 0.22f},
                                      {0.55f, 0.58f, 0.60f}, {0.85f, 0.75f, 0.20f}};
    return kind == ShipKind::PatrolBoat ? patrol : destroyer;
}

}  // namespace

glm::vec3 shipHullSize(ShipKind kind) {
    const ShipDesign& d = design(kind);
    // Up to the bridge's roof, so a shell from a surfaced submarine's deck gun strikes it.
    return {d.beam, 2.0f * (d.freeboard + d.bridgeHeight), d.length};
}

namespace {

using MG = engine::MeshGenerator;

// The deck plan of a hull `beam` wide and `length` long: a square stern, the
// widest part a little aft of the middle and a sharp bow, clockwise from above.
std::vector<glm::vec2> deckPlan(float beam, float length, float scale = 1.0f) {
    const float b = 0.5f * beam * scale, h = 0.5f * length * scale;
    return {{-0.8f * b, -h}, {-b, -0.55f * h}, {-b, 0.25f * h}, {-0.62f * b, 0.72f * h}, {0, h},
            {0.62f * b, 0.72f * h}, {b, 0.25f * h}, {b, -0.55f * h}, {0.8f * b, -h}};
}

// A deckhouse: a block whose front and back lean in, `width` x `height` x `length`.
std::shared_ptr<engine::Mesh> house(float width, float height, float length, float taper = 0.8f) {
    const float w = 0.5f * width, l = 0.5f * length;
    return MG::prism({{-w, -l}, {-w, l}, {w, l}, {w, -l}}, height, taper);
}

}  // namespace

ShipParts buildShipModel(engine::World& world, engine::GameObject& root, ShipKind kind) {
    const ShipDesign& d = design(kind);
    const bool destroyer = kind == ShipKind::Destroyer;
    ShipParts parts;
    parts.model = &world.createObject("Model", &root.transform());
    engine::Transform& t = parts.model->transform();
    // The hull flares out from its keel to the deck; a red boot-topping stripe
    // runs round it at the waterline.
    shape(world, "Hull", t, MG::prism(deckPlan(d.beam, d.length), 2.0f * d.freeboard, 0.55f), d.hull, {0, 0, 0});
    shape(world, "Stripe", t, MG::prism(deckPlan(d.beam, d.length, 0.79f), 0.3f), d.trim, {0, 0.05f, 0});
    shape(world, "Deck", t, MG::prism(deckPlan(d.beam, d.length, 0.97f), 0.1f), d.deck, {0, d.freeboard + 0.03f, 0});
    const float deck = d.freeboard + 0.05f;
    const engine::Color dark(0.08f, 0.09f, 0.1f);
    const float bridgeZ = d.length * 0.05f;
    if (destroyer) {
        // A long deckhouse under a high bridge with its windows, a tall mast
        // with its yard, two raked funnels and a second gun house aft.
        shape(world, "Deckhouse", t, house(d.beam * 0.72f, 1.1f, d.length * 0.42f, 0.95f), d.upper,
              {0, deck + 0.55f, -d.length * 0.04f});
        shape(world, "Bridge", t, house(d.beam * 0.62f, d.bridgeHeight - 1.1f, d.bridgeLength * 0.8f), d.upper,
              {0, deck + 1.1f + 0.5f * (d.bridgeHeight - 1.1f), bridgeZ + 0.3f});
        shape(world, "Windows", t, MG::box({d.beam * 0.5f, 0.3f, 0.05f}), dark,
              {0, deck + d.bridgeHeight - 0.45f, bridgeZ + 0.3f + 0.4f * d.bridgeLength + 0.02f}, {-8, 0, 0});
        shape(world, "Mast", t, MG::cylinder(0.1f, 4.0f, 6), d.upper, {0, deck + d.bridgeHeight + 1.9f, bridgeZ - 0.6f},
              {-6, 0, 0});
        shape(world, "Yard", t, MG::box({2.4f, 0.1f, 0.1f}), d.upper, {0, deck + d.bridgeHeight + 2.8f, bridgeZ - 0.7f});
        shape(world, "Radar", t, MG::box({1.2f, 0.3f, 0.08f}), d.upper,
              {0, deck + d.bridgeHeight + 3.9f, bridgeZ - 0.72f});
        for (int i = 0; i < 2; ++i) {
            const float z = -d.length * (0.1f + 0.13f * static_cast<float>(i));
            engine::GameObject& funnel = shape(world, "Funnel" + std::to_string(i + 1), t, MG::cylinder(0.5f, 2.2f, 14),
                                               d.upper, {0, deck + 2.0f, z}, {-10, 0, 0});
            funnel.transform().setLocalScale({0.75f, 1.0f, 1.2f});
            engine::GameObject& cap = shape(world, "FunnelCap" + std::to_string(i + 1), t, MG::cylinder(0.52f, 0.35f, 14),
                                            dark, {0, deck + 3.05f, z - 0.18f}, {-10, 0, 0});
            cap.transform().setLocalScale({0.75f, 1.0f, 1.2f});
        }
        shape(world, "AftGunHouse", t, house(1.3f, 0.7f, 1.5f, 0.9f), d.upper, {0, deck + 0.35f, -d.length * 0.36f});
        shape(world, "AftBarrel", t, MG::cylinder(0.09f, 2.0f, 8), d.upper, {0, deck + 0.45f, -d.length * 0.36f - 1.4f},
              {90, 0, 0});
        shape(world, "DepthCharges", t, MG::box({d.beam * 0.6f, 0.35f, 0.5f}), d.trim,
              {0, deck + 0.18f, -d.length * 0.47f});
    } else {
        // A low, fast boat: one wheelhouse forward with a raked windscreen, a
        // short mast with a radar bar, and a rail round the stern.
        shape(world, "Bridge", t, house(d.beam * 0.66f, d.bridgeHeight, d.bridgeLength, 0.85f), d.upper,
              {0, deck + 0.5f * d.bridgeHeight, bridgeZ});
        shape(world, "Windows", t, MG::box({d.beam * 0.56f, 0.35f, 0.05f}), dark,
              {0, deck + d.bridgeHeight - 0.4f, bridgeZ + 0.5f * d.bridgeLength - 0.05f}, {-14, 0, 0});
        shape(world, "Roof", t, MG::box({d.beam * 0.7f, 0.1f, d.bridgeLength * 0.9f}), d.trim,
              {0, deck + d.bridgeHeight + 0.05f, bridgeZ - 0.1f});
        shape(world, "Mast", t, MG::cylinder(0.07f, 2.2f, 6), d.upper, {0, deck + d.bridgeHeight + 1.1f, bridgeZ - 0.5f},
              {-12, 0, 0});
        shape(world, "Radar", t, MG::box({1.0f, 0.12f, 0.12f}), d.upper, {0, deck + d.bridgeHeight + 1.6f, bridgeZ - 0.62f});
        shape(world, "SternRail", t, MG::box({d.beam * 0.8f, 0.5f, 0.06f}), d.upper, {0, deck + 0.25f, -d.length * 0.47f});
        shape(world, "Liferaft", t, MG::capsule(0.3f, 1.2f, 10, 3), engine::Color(0.9f, 0.45f, 0.1f),
              {0, deck + 0.3f, -d.length * 0.3f}, {0, 0, 90});
    }

    // The gun forward of the bridge, its barrel along the pivot's +z.
    parts.pivot = &world.createObject("GunPivot", &root.transform());
    parts.pivot->transform().setLocalPosition({0, d.freeboard + 0.35f, d.length * 0.28f});
    shape(world, "Turret", parts.pivot->transform(), MG::cylinder(0.6f, 0.7f, 12), d.upper, {0, 0, 0});
    const float barrel = kind == ShipKind::PatrolBoat ? 1.6f : 2.6f;
    shape(world, "Barrel", parts.pivot->transform(), MG::cylinder(0.1f, barrel, 8), d.upper, {0, 0.1f, 0.5f * barrel},
          {90, 0, 0});
    parts.muzzle = &world.createObject("Muzzle", &parts.pivot->transform());
    parts.muzzle->transform().setLocalPosition({0, 0.1f, barrel + 0.3f});

    // What is left when it sinks: a dark, listing hull, and smoke over it.
    parts.wreck = &world.createObject("Wreck", &root.transform());
    shape(world, "BurntHull", parts.wreck->transform(), MG::prism(deckPlan(d.beam, d.length * 0.95f), 1.4f * d.freeboard, 0.55f),
          engine::Color(0.12f, 0.11f, 0.1f), {0, -0.4f * d.freeboard, 0}, {-6, 0, 14});
    parts.wreck->setActive(false);
    parts.smoke = &world.createObject("Smoke", &root.transform());
    parts.smoke->transform().setLocalPosition({0, d.freeboard + 1.0f, 0});
    parts.smoke->transform().setLocalEulerAngles({-90, 0, 0});
    parts.smoke->setActive(false);

    // The hull afloat, the turret and the wreck each draw as one; the turret
    // turns and the wreck is switched with the hull, so they stay apart.
    ModelMerge::merge(*parts.model);
    ModelMerge::merge(*parts.pivot);
    ModelMerge::merge(*parts.wreck);
    return parts;
}

}  // namespace content
