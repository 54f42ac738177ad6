#include <string>

#include "content/levels/SubmarineModels.h"
#include "content/templates/LevelTemplates.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/SceneNames.h"
#include "game/player/SubmarineMovement.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;

// How each boat sits in the water, from the starting boat to the flagship:
// heavier and slower to answer as they grow, always upright. The hull slides
// forward far more easily than sideways (the keel) or up and down (the
// planes), so a hard turn follows the bow and a climb or dive is a slow,
// deliberate change of depth.
struct Handling {
    float mass;         // kilograms, as the level's force factors see them
    float drag;         // per second, along every axis
    float sideDrag;     // per second, on top of drag, across the hull
    float verticalDrag; // per second, on top of drag, up and down
    float angularDrag;  // per second
};
constexpr Handling kHandling[kSubmarineModels] = {
    {1.6f, 0.744f, 6.0f, 1.86f, 4.19f}, {1.9f, 0.638f, 5.5f, 1.60f, 2.91f}, {2.2f, 0.561f, 5.0f, 1.40f, 2.33f},
    {2.5f, 0.503f, 4.6f, 1.26f, 1.80f}, {2.8f, 0.458f, 4.3f, 1.15f, 1.39f}, {3.1f, 0.422f, 4.0f, 1.05f, 1.15f},
};

void submarineBody(GameObject& sub, int index) {
    const Handling& h = kHandling[index];
    auto& body = sub.addComponent<engine::RigidBody>();
    body.setMass(h.mass);
    body.setDrag(h.drag);
    body.setLocalDrag({h.sideDrag, h.verticalDrag, 0.0f});
    body.setAngularDrag(h.angularDrag);
    body.setUseGravity(false);
    body.setConstraints(engine::RigidBodyConstraints::FreezeRotationX | engine::RigidBodyConstraints::FreezeRotationZ);
    body.setInterpolation(engine::RigidBodyInterpolation::Interpolate);
    sub.addComponent<engine::BoxCollider>(submarineHullSize(index));
}

// What a hit boat shows: black smoke from the tower at once, and the blast
// that ends it, each switched on by the submarine's movement script.
void damageEffects(GameObject& sub, int index, SubmarineMovement& movement) {
    engine::World& world = sub.world();
    const glm::vec3 hull = submarineHullSize(index);

    GameObject& smoke = world.createObject("Smoke", &sub.transform());
    smoke.transform().setLocalPosition({0.0f, hull.y, 0.0f});
    smoke.transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // the cone points up
    auto& puffs = smoke.addComponent<engine::ParticleSystem>();
    puffs.rateOverTime = 18.0f;
    puffs.startLifetime = 3.0f;
    puffs.startSpeed = 1.6f;
    puffs.startSize = 0.9f;
    puffs.endSizeFactor = 3.0f;
    puffs.coneAngle = 15.0f;
    puffs.shapeRadius = 0.4f;
    puffs.startColor = Color(0.12f, 0.12f, 0.12f, 0.85f);
    puffs.endColor = Color(0.25f, 0.25f, 0.25f, 0.0f);
    smoke.setActive(false);
    movement.Smoke = &smoke;

    GameObject& blast = world.createObject("Explode", &sub.transform());
    auto& fire = blast.addComponent<engine::ParticleSystem>();
    fire.looping = false;
    fire.duration = 1.5f;
    fire.rateOverTime = 0.0f;
    fire.burstCount = 80;
    fire.maxParticles = 120;
    fire.startLifetime = 1.2f;
    fire.startSpeed = 7.0f;
    fire.startSize = 1.1f;
    fire.endSizeFactor = 2.5f;
    fire.coneAngle = 90.0f;
    fire.shapeRadius = 0.5f * hull.x;
    fire.startColor = Color(1.0f, 0.75f, 0.25f, 1.0f);
    fire.endColor = Color(0.6f, 0.1f, 0.05f, 0.0f);
    blast.setActive(false);
    movement.Explode = &blast;
}

void submarine(GameObject& sub, int index) {
    sub.setTag(SceneNames::Tag::Player);
    buildSubmarineModel(sub.world(), sub, index);
    submarineBody(sub, index);
    damageEffects(sub, index, sub.addComponent<SubmarineMovement>());
}

}  // namespace

void registerSubmarineTemplates(engine::TemplateRegistry& templates) {
    for (int i = 0; i < kSubmarineModels; ++i)
        templates.add("Submarine" + std::to_string(i + 1), [i](GameObject& root) { submarine(root, i); });

    // The bubbles a diving boat trails; spawned by the throttle while it is low.
    templates.add("DiveBubbles", [](GameObject& root) {
        auto& bubbles = root.addComponent<engine::ParticleSystem>();
        bubbles.rateOverTime = 30.0f;
        bubbles.startLifetime = 2.5f;
        bubbles.startSpeed = 1.2f;
        bubbles.startSize = 0.25f;
        bubbles.gravityModifier = -0.05f;  // bubbles rise
        bubbles.coneAngle = 40.0f;
        bubbles.shapeRadius = 1.0f;
        bubbles.startColor = Color(0.85f, 0.95f, 1.0f, 0.8f);
        bubbles.endColor = Color(0.85f, 0.95f, 1.0f, 0.0f);
    });
}

}  // namespace content
