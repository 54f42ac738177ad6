#include "content/blocks/SeaEnvironment.h"

#include "content/common/Shapes.h"
#include "engine/core/FieldTable.h"
#include "engine/core/World.h"
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/ColorField.h"
#include "engine/render/NoiseTexture.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "game/player/SubmarineMovement.h"

namespace content {

const engine::FieldTable& SeaEnvironment::fieldTable() {
    static const engine::FieldTable table =
        engine::FieldTable::of<SeaEnvironment>("SeaEnvironment")
            .field("fogColor", &SeaEnvironment::fogColor)
            .field("fogDensity", &SeaEnvironment::fogDensity, "per m", 0, 1)
            .field("ambientLight", &SeaEnvironment::ambientLight)
            .field("sunIntensity", &SeaEnvironment::sunIntensity, "", 0, 8)
            .field("sunElevation", &SeaEnvironment::sunElevation, "degrees", -90, 90)
            .field("sunHeading", &SeaEnvironment::sunHeading, "degrees", -360, 360)
            .field("waterSize", &SeaEnvironment::waterSize, "m", 10, 5000)
            .field("waterColor", &SeaEnvironment::waterColor)
            .field("skyColor", &SeaEnvironment::skyColor)
            .field("depthFade", &SeaEnvironment::depthFade, "per m", 0, 1)
            .field("waveSpeed", &SeaEnvironment::waveSpeed, "m/s", 0, 10);
    return table;
}

void SeaEnvironment::awake() {
    // Without a renderer (a headless check of the level) there is no view to light.
    if (auto* render = engine::Engine::current().module<engine::RenderSystem>()) {
        engine::RenderSettings& look = render->settings();
        look.fog = true;  // the boat starts under the surface
        look.fogColor = fogColor;
        look.fogMode = engine::FogMode::ExponentialSquared;
        look.fogDensity = fogDensity;
        look.ambientLight = ambientLight;
        look.underwater = true;
        look.waterLevel = SubmarineMovement::kSurfaceHeight;
        look.depthFade = depthFade;
    }

    engine::GameObject& sun = world().createObject("Sun", &transform());
    sun.transform().setEulerAngles({sunElevation, sunHeading, 0.0f});
    auto& light = sun.addComponent<engine::Light>();
    light.intensity = sunIntensity;
    light.color = engine::Color(0.95f, 0.97f, 1.0f);

    // A thin slab rather than a plane, so it reads from above and below.
    auto& water = shape(world(), "WaterSurface", transform(), engine::MeshGenerator::box({waterSize, 0.05f, waterSize}),
                        waterColor, {0.0f, 0.0f, 0.0f});
    water.transform().setPosition({transform().position().x, SubmarineMovement::kSurfaceHeight, transform().position().z});
    // On the water layer, so the chart camera looking down can leave it out.
    water.setLayer(kWaterLayer);
    auto* material = water.getComponent<engine::MeshRenderer>()->sharedMaterial().get();
    material->setBlendMode(engine::BlendMode::Transparent);
    material->setReceivesFog(false);
    // Waves: a soft normal map, a picture every 12 m, drifting with time;
    // the sun glints on it from above.
    static const auto waves = engine::NoiseTexture::normalMap("WaterWaves", {256, 6, 4, 11}, 28.0f);
    material->setTexture(engine::Material::kBumpMap, waves);
    material->setTextureScale(engine::Material::kBumpMap, glm::vec2(waterSize / 12.0f));
    material->setShine(0.9f);
    water_ = water.getComponent<engine::MeshRenderer>()->sharedMaterial();
}

void SeaEnvironment::lateUpdate() {
    waveTime_ += world().time().deltaTime();
    if (water_) {
        const float drift = waveTime_ * waveSpeed / 12.0f;
        water_->setTextureOffset(engine::Material::kBumpMap, {drift, drift * 0.37f});
    }
    auto* render = engine::Engine::current().module<engine::RenderSystem>();
    engine::Camera* camera = engine::Camera::main();
    if (!render || !camera) return;
    engine::RenderSettings& look = render->settings();
    const float height = camera->transform().position().y;
    if (height > SubmarineMovement::kSurfaceHeight) {
        // Above the water: open sky and a light haze towards the horizon.
        camera->backgroundColor = skyColor;
        look.fogColor = skyColor;
        look.fogDensity = fogDensity * 0.25f;
    } else {
        // Below it the open water behind everything is the murk, darker the deeper the eye.
        const float keep = std::exp(-depthFade * (SubmarineMovement::kSurfaceHeight - height));
        const float k = 0.25f + 0.75f * keep;
        camera->backgroundColor = engine::Color(fogColor.r * k, fogColor.g * k, fogColor.b * k, 1.0f);
        look.fogColor = fogColor;
        look.fogDensity = fogDensity;
    }
}

}  // namespace content
