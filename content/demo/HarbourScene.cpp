/*
 * Registers a function that builds the harbour demo in the engine's world when the scene is made.
 * Land, sea, buoy, lighthouse and boat hang under one Harbour object, while the camera, sun and
 * canvas stand outside it. Each moving thing is a bare object carrying its behaviour, with its
 * drawn parts as children placed in its space, so moving the parent carries them all.
 */
#include "content/demo/HarbourScene.h"

#include <cmath>
#include <memory>
#include <vector>

#include "content/common/Shapes.h"
#include "content/demo/Buoy.h"
#include "content/demo/Lighthouse.h"
#include "content/demo/PilotBoat.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace content {

namespace {

// World height of the water. Sea, island, pier, buoy, boat and moorings are placed from it, but
// the camera and the lighthouse use plain heights and must be moved by hand if it changes.
constexpr float kSeaLevel = 29.0f;

// Gentle hills that rise out of the water around the lighthouse's rock.
std::shared_ptr<engine::Mesh> island() {
    // An odd count puts one sample exactly in the middle. The 33 samples span 32 cells, each 40 /
    // 32 = 1.25 m wide.
    const int n = 33;
    const float size = 40.0f;
    std::vector<float> heights;
    for (int k = 0; k < n; ++k) {
        for (int i = 0; i < n; ++i) {
            // Maps the index to -1..1: 0 gives -1, 16 gives 0 and 32 gives 1. The cast keeps the
            // division from being done in integers.
            const float x = (static_cast<float>(i) / (n - 1) - 0.5f) * 2.0f;
            const float z = (static_cast<float>(k) / (n - 1) - 0.5f) * 2.0f;
            const float r = std::sqrt(x * x + z * z);
            // A cone 7 m high that reaches zero at r = 1, with ripples of up to 0.6 m. The clamp
            // matters in the corners, where r is about 1.41 and the cone would go negative.
            const float hill = std::max(0.0f, 1.0f - r) * 7.0f + 0.6f * std::sin(x * 7.0f) * std::cos(z * 5.0f);
            // Sinking the ground by 1.5 m puts the whole border under water: the cone is zero
            // there, so the highest ripple ends at -0.9 m. The middle stands at 7 - 1.5 = 5.5 m.
            heights.push_back(hill - 1.5f);
        }
    }
    auto mesh = engine::MeshGenerator::heightField(heights, n, n, size, size);
    return mesh;
}

}  // namespace

void registerHarbourScene(engine::Engine& engine) {
    // The lambda captures nothing and takes the world from the engine it is handed, so it holds no
    // reference to this function's argument.
    engine.registerScene(kHarbourSceneName, [](engine::Engine& e) {
        engine::World& world = e.world();
        engine::GameObject& harbour = world.createObject("Harbour");
        engine::Transform& root = harbour.transform();

        engine::GameObject& cameraObject = world.createObject("Main Camera");
        cameraObject.setTag(engine::Camera::kMainCameraTag);
        cameraObject.transform().setPosition({20.0f, 37.0f, -16.0f});
        // Aimed after the camera is placed, because the direction depends on where it stands: from
        // 8 m above the water down to a point 1 m above it.
        cameraObject.transform().lookAt(glm::vec3(-2.0f, 30.0f, 16.0f));
        auto& camera = cameraObject.addComponent<engine::Camera>();
        camera.fieldOfView = 55.0f;
        camera.backgroundColor = engine::Color(0.55f, 0.72f, 0.90f);

        engine::GameObject& sun = world.createObject("Sun");
        sun.transform().setEulerAngles({40.0f, -30.0f, 0.0f});
        auto& light = sun.addComponent<engine::Light>();
        light.color = engine::Color(1.0f, 0.96f, 0.88f);
        light.intensity = 0.9f;

        // Wider than the camera's far plane, so the horizon is where the view ends.
        shape(world, "Sea", root, engine::MeshGenerator::plane(3000.0f, 3000.0f, 1), engine::Color(0.10f, 0.32f, 0.48f),
              {0.0f, kSeaLevel, 0.0f});
        shape(world, "Island", root, island(), engine::Color(0.42f, 0.50f, 0.28f), {-32.0f, kSeaLevel, 10.0f});
        shape(world, "Pier", root, engine::MeshGenerator::box({2.0f, 0.6f, 14.0f}), engine::Color(0.45f, 0.33f, 0.22f),
              {-4.0f, kSeaLevel + 0.4f, 6.0f});

        engine::GameObject& buoy = world.createObject("Buoy", &root);
        // The Harbour object is not moved here, so local heights under it serve as world heights.
        // Buoy::start() takes this one as its rest height, and with the default amplitude the buoy
        // rides between 28.6 and 29.4 m.
        buoy.transform().setLocalPosition({6.0f, kSeaLevel, 10.0f});
        buoy.addComponent<Buoy>();
        shape(world, "BuoyBody", buoy.transform(), engine::MeshGenerator::cylinder(0.5f, 1.2f),
              engine::Color(0.85f, 0.12f, 0.10f), {0, 0.2f, 0});
        shape(world, "BuoyTop", buoy.transform(), engine::MeshGenerator::cone(0.35f, 0.8f),
              engine::Color(0.95f, 0.95f, 0.95f), {0, 1.2f, 0});

        engine::GameObject& lighthouse = world.createObject("Lighthouse", &root);
        // 6 m above the water. The parts below are placed from this point, some with negative
        // heights, so the tower reaches down from it.
        lighthouse.transform().setLocalPosition({-12.0f, 35.0f, 30.0f});
        lighthouse.addComponent<Lighthouse>().interval = 2.0;
        shape(world, "Tower", lighthouse.transform(), engine::MeshGenerator::cylinder(1.4f, 10.0f),
              engine::Color(0.95f, 0.95f, 0.92f), {0, -3.0f, 0});
        shape(world, "Band", lighthouse.transform(), engine::MeshGenerator::cylinder(1.45f, 1.2f),
              engine::Color(0.80f, 0.10f, 0.10f), {0, -1.0f, 0});
        auto& lamp = shape(world, "Lamp", lighthouse.transform(), engine::MeshGenerator::sphere(0.9f),
                           engine::Color(1.0f, 0.92f, 0.45f), {0, 2.8f, 0});
        // The lamp's material was made for it alone, so the tower and roof stay lit by the sun.
        // Unlike glowing(), this leaves the fog setting as it is.
        lamp.getComponent<engine::MeshRenderer>()->sharedMaterial()->setUnlit(true);
        shape(world, "Roof", lighthouse.transform(), engine::MeshGenerator::cone(1.6f, 1.4f),
              engine::Color(0.80f, 0.10f, 0.10f), {0, 4.3f, 0});

        engine::GameObject& boat = world.createObject("PilotBoat", &root);
        boat.transform().setLocalPosition({0.0f, kSeaLevel, 0.0f});
        auto& pilot = boat.addComponent<PilotBoat>();
        // The last mooring is the spot where the boat is placed above, so the list ends where the
        // boat begins.
        pilot.moorings = {{0.0f, kSeaLevel, 12.0f}, {10.0f, kSeaLevel, 12.0f}, {0.0f, kSeaLevel, 0.0f}};
        shape(world, "Hull", boat.transform(), engine::MeshGenerator::box({1.6f, 0.7f, 4.0f}),
              engine::Color(0.15f, 0.22f, 0.40f), {0, 0.2f, 0});
        // The quarter turn about x lays the cone along z, the length of the hull. The hull is 4 m
        // long and ends at z = 2, so the bow sits just ahead of it.
        shape(world, "Bow", boat.transform(), engine::MeshGenerator::cone(0.8f, 1.2f, 4),
              engine::Color(0.15f, 0.22f, 0.40f), {0, 0.2f, 2.55f}, {90.0f, 0.0f, 0.0f});
        shape(world, "Cabin", boat.transform(), engine::MeshGenerator::box({1.2f, 0.9f, 1.4f}),
              engine::Color(0.92f, 0.90f, 0.85f), {0, 1.0f, -0.5f});
        auto& funnel = shape(world, "Funnel", boat.transform(), engine::MeshGenerator::cylinder(0.18f, 0.7f),
                             engine::Color(0.85f, 0.45f, 0.10f), {0, 1.7f, -0.9f});
        // The effect sits on the funnel, so its source travels with the boat. At 6 puffs a second
        // living 2.5 s, about 15 are in the air at once. Each grows from 0.35 to 1.4 and fades to
        // zero alpha, so it does not vanish abruptly.
        auto& smoke = funnel.addComponent<engine::ParticleSystem>();
        smoke.rateOverTime = 6.0f;
        smoke.startLifetime = 2.5f;
        smoke.startSpeed = 0.8f;
        smoke.startSize = 0.35f;
        smoke.endSizeFactor = 4.0f;
        smoke.coneAngle = 12.0f;
        smoke.startColor = engine::Color(0.6f, 0.6f, 0.6f, 0.7f);
        smoke.endColor = engine::Color(0.8f, 0.8f, 0.8f, 0.0f);

        engine::GameObject& canvas = world.createObject("Canvas");
        canvas.setLayer(engine::Layers::kUi);
        canvas.addComponent<engine::Canvas>();
        engine::GameObject& title = world.createObject("Title", &canvas.transform());
        auto& rect = title.addComponent<engine::RectTransform>(glm::vec2(900, 60));
        // Anchors and pivot share one corner, so the title keeps its distance from that corner of
        // the canvas at any screen size.
        rect.setAnchors({0, 1}, {0, 1});
        rect.setPivot({0, 1});
        rect.setAnchoredPosition({24, -16});
        // The three escapes are the UTF-8 bytes of a long dash. The space after the last one is
        // needed: a hex escape swallows any hex digits that follow it directly.
        auto& text = title.addComponent<engine::Text>("Kelvadra \xE2\x80\x94 harbour demo");
        text.fontSize = 36;
        text.color = engine::Color(1, 1, 1, 0.9f);

        engine::Log::info("Harbour scene ready");
    });
}

}  // namespace content
