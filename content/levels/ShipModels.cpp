#include "content/levels/ShipModels.h"

#include "content/common/ModelMerge.h"
#include "content/common/Shapes.h"
#include "engine/render/MeshGenerator.h"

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

ShipParts buildShipModel(engine::World& world, engine::GameObject& root, ShipKind kind) {
    using MG = engine::MeshGenerator;
    const ShipDesign& d = design(kind);
    ShipParts parts;
    parts.model = &world.createObject("Model", &root.transform());
    engine::Transform& t = parts.model->transform();
    // Hull below and above the waterline, a pointed bow and a red boot-topping stripe.
    shape(world, "Hull", t, MG::box({d.beam, 2.0f * d.freeboard, d.length * 0.82f}), d.hull, {0, 0, -d.length * 0.05f});
    shape(world, "Bow", t, MG::cone(0.5f * d.beam, d.length * 0.2f, 4), d.hull, {0, 0, d.length * 0.42f}, {90, 45, 0});
    shape(world, "Stripe", t, MG::box({d.beam * 1.02f, 0.2f, d.length * 0.82f}), d.trim, {0, 0.05f, -d.length * 0.05f});
    shape(world, "Deck", t, MG::box({d.beam * 0.96f, 0.1f, d.length * 0.8f}), d.deck, {0, d.freeboard, -d.length * 0.05f});
    shape(world, "Bridge", t, MG::box({d.beam * 0.7f, d.bridgeHeight, d.bridgeLength}), d.upper,
          {0, d.freeboard + 0.5f * d.bridgeHeight, d.length * 0.05f});
    shape(world, "Mast", t, MG::cylinder(0.08f, 2.5f, 6), d.upper,
          {0, d.freeboard + d.bridgeHeight + 1.2f, d.length * 0.05f});
    for (int i = 0; i < d.funnels; ++i)
        shape(world, "Funnel" + std::to_string(i + 1), t, MG::cylinder(0.45f, 2.0f, 12), d.upper,
              {0, d.freeboard + 1.0f, -d.length * (0.12f + 0.12f * static_cast<float>(i))});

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
    shape(world, "BurntHull", parts.wreck->transform(), MG::box({d.beam, 1.4f * d.freeboard, d.length * 0.9f}),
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
