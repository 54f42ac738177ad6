#include <string>

#include "content/common/Shapes.h"
#include "content/templates/LevelTemplates.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/jetPlane.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using MG = engine::MeshGenerator;

// A one-off burst of fire and smoke that removes itself when it has died down.
void burst(GameObject& root, int count, float speed, float size, Color start, Color end, float lifetime) {
    auto& p = root.addComponent<engine::ParticleSystem>();
    p.looping = false;
    p.duration = lifetime;
    p.rateOverTime = 0.0f;
    p.burstCount = count;
    p.maxParticles = count;
    p.startLifetime = lifetime;
    p.startSpeed = speed;
    p.startSize = size;
    p.endSizeFactor = 2.5f;
    p.coneAngle = 90.0f;
    p.shapeRadius = 0.5f;
    p.startColor = start;
    p.endColor = end;
    p.stopAction = engine::ParticleStopAction::Destroy;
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
    exhaust.rateOverTime = 40.0f;
    exhaust.startLifetime = 0.6f;
    exhaust.startSpeed = 2.0f;
    exhaust.startSize = 0.5f;
    exhaust.coneAngle = 8.0f;
    exhaust.startColor = Color(1.0f, 0.7f, 0.3f, 0.8f);
    exhaust.endColor = Color(0.5f, 0.5f, 0.5f, 0.0f);
    root.addComponent<jetPlane>();
}

}  // namespace

void registerCombatTemplates(engine::TemplateRegistry& templates) {
    templates.add("Jet", jet);
    // The air strike's blast on each enemy; jetPlane removes it after 2 s.
    templates.add("AirForceBlast", [](GameObject& root) {
        burst(root, 120, 9.0f, 2.2f, Color(1.0f, 0.7f, 0.2f, 1.0f), Color(0.3f, 0.3f, 0.3f, 0.0f), 1.6f);
        root.addComponent<jetPlane>().isBlastEffect = true;
    });
    // Where a main-gun shell bursts: the blast and the fire after it.
    templates.add("ShellBlast", [](GameObject& root) {
        burst(root, 60, 6.0f, 1.2f, Color(1.0f, 0.8f, 0.35f, 1.0f), Color(0.4f, 0.2f, 0.1f, 0.0f), 0.9f);
    });
    templates.add("ShellFire", [](GameObject& root) {
        burst(root, 30, 2.0f, 1.6f, Color(0.9f, 0.35f, 0.1f, 0.9f), Color(0.15f, 0.15f, 0.15f, 0.0f), 2.0f);
    });
    // The flash at the muzzle and the stirred-up water under the boat at each shot.
    templates.add("MuzzleFlash", [](GameObject& root) {
        burst(root, 25, 5.0f, 0.5f, Color(1.0f, 0.9f, 0.5f, 1.0f), Color(1.0f, 0.5f, 0.2f, 0.0f), 0.25f);
    });
    templates.add("GroundSmoke", [](GameObject& root) {
        burst(root, 30, 1.5f, 1.5f, Color(0.75f, 0.8f, 0.85f, 0.6f), Color(0.75f, 0.8f, 0.85f, 0.0f), 1.5f);
    });
}

}  // namespace content
