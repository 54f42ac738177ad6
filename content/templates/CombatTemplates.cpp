#include <string>

#include "content/common/EffectLooks.h"
#include "content/common/Shapes.h"
#include "content/templates/LevelTemplates.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/jetPlane.h"
#include "game/player/SubmarineMovement.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using MG = engine::MeshGenerator;

// A blast: a fireball, dark chunks thrown out of it and smoke after it; the
// object goes once the smoke has.
void blast(GameObject& root, float scale, float smokeLife) {
    auto& fire = looks::fireball(root, scale);
    looks::debris(fire.gameObject(), scale);
    looks::blastSmoke(fire.gameObject(), scale, smokeLife);
    looks::removeAfter(root, smokeLife + 0.2f);
}

// An air-strike jet: it flies straight ahead at its own speed and is gone
// after 10 s (jetPlane).
void jet(GameObject& root) {
    engine::World& world = root.world();
    const Color grey(0.55f, 0.58f, 0.62f), dark(0.25f, 0.27f, 0.3f);
    shape(world, "Fuselage", root.transform(), MG::capsule(0.6f, 7.0f, 12, 4), grey, {0, 0, 0}, {90, 0, 0});
    shape(world, "Wings", root.transform(), MG::box({9.0f, 0.15f, 2.2f}), grey, {0, 0, -0.3f});
    shape(world, "Tailplane", root.transform(), MG::box({3.2f, 0.12f, 1.0f}), dark, {0, 0.2f, -3.2f});
    shape(world, "Fin", root.transform(), MG::box({0.15f, 1.6f, 1.2f}), dark, {0, 0.9f, -3.1f});
    auto& exhaust = root.addComponent<engine::ParticleSystem>();
    exhaust.sprite = engine::ParticleSprite::Spark;
    exhaust.glow = true;
    exhaust.rateOverTime = 40.0f;
    exhaust.startLifetime = {0.2f, 0.35f};
    exhaust.startSpeed = 2.0f;
    exhaust.startSize = {0.5f, 0.8f};
    exhaust.direction = {0, 0, -1};
    exhaust.coneAngle = 6.0f;
    exhaust.colorOverLifetime = {{0.0f, Color(1.0f, 0.9f, 0.6f, 0.9f)},
                                 {0.4f, Color(1.0f, 0.5f, 0.15f, 0.6f)},
                                 {1.0f, Color(0.4f, 0.1f, 0.0f, 0.0f)}};
    root.addComponent<jetPlane>();
}

}  // namespace

void registerCombatTemplates(engine::TemplateRegistry& templates) {
    templates.add("Jet", jet);
    // The air strike's blast on each enemy; jetPlane removes it after 2 s.
    templates.add("AirForceBlast", [](GameObject& root) {
        blast(root, 2.0f, 1.8f);
        root.addComponent<jetPlane>().isBlastEffect = true;
    });
    // Where a main-gun shell bursts: the blast, and the fire burning on after it.
    templates.add("ShellBlast", [](GameObject& root) { blast(root, 1.0f, 3.5f); });
    templates.add("ShellFire", [](GameObject& root) {
        auto& flames = looks::fireball(root, 0.6f);
        flames.duration = 1.2f;
        flames.burstCount = 0;
        flames.rateOverTime = 10.0f;
        flames.startSpeed = {0.5f, 1.5f};
        flames.gravityModifier = -0.25f;
        flames.maxParticles = 20;
        looks::removeAfter(root, 2.2f);
    });
    // The flash at the muzzle and the water stirred up under the boat at each shot.
    templates.add("MuzzleFlash", [](GameObject& root) {
        looks::muzzleFlash(root, 2.5f, 3.0f);
        looks::removeAfter(root, 0.3f);
    });
    templates.add("GroundSmoke", [](GameObject& root) {
        auto& fizz = looks::bubbles(root, SubmarineMovement::kSurfaceHeight);
        fizz.looping = false;
        fizz.duration = 0.3f;
        fizz.rateOverTime = 0.0f;
        fizz.burstCount = 24;
        fizz.shapeRadius = 1.5f;
        fizz.startSpeed = {0.5f, 2.0f};
        fizz.coneAngle = 80.0f;
        looks::removeAfter(root, 3.0f);
    });
}

}  // namespace content
