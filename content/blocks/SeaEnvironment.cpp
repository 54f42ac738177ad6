#include "content/blocks/SeaEnvironment.h"

#include "content/common/EffectLooks.h"
#include "content/common/SeaAndSky.h"
#include "content/common/Shapes.h"
#include "engine/core/FieldTable.h"
#include "engine/core/World.h"
#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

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
            .field("deepFogColor", &SeaEnvironment::deepFogColor)
            .field("fogDensity", &SeaEnvironment::fogDensity, "per m", 0, 1)
            .field("ambientLight", &SeaEnvironment::ambientLight)
            .field("sunIntensity", &SeaEnvironment::sunIntensity, "", 0, 8)
            .field("sunColor", &SeaEnvironment::sunColor)
            .field("sunElevation", &SeaEnvironment::sunElevation, "degrees", -90, 90)
            .field("sunHeading", &SeaEnvironment::sunHeading, "degrees", -360, 360)
            .field("waterSize", &SeaEnvironment::waterSize, "m", 10, 5000)
            .field("waterColor", &SeaEnvironment::waterColor)
            .field("skyColor", &SeaEnvironment::skyColor)
            .field("skyZenith", &SeaEnvironment::skyZenith)
            .field("depthFade", &SeaEnvironment::depthFade, "per m", 0, 1)
            .field("waveSpeed", &SeaEnvironment::waveSpeed, "m/s", 0, 10)
            .field("waveHeight", &SeaEnvironment::waveHeight, "m", 0, 3)
            .field("waveLength", &SeaEnvironment::waveLength, "m", 4, 200)
            .field("rain", &SeaEnvironment::rain, "", 0, 1)
            .field("silt", &SeaEnvironment::silt, "", 0, 1)
            .field("siltColor", &SeaEnvironment::siltColor)
            .field("searchlight", &SeaEnvironment::searchlight, "", 0, 8)
            .field("searchlightColor", &SeaEnvironment::searchlightColor)
            .field("searchlightRange", &SeaEnvironment::searchlightRange, "m", 2, 80);
    return table;
}

void SeaEnvironment::awake() {
    // Without a renderer (a headless check of the level) there is no view to light.
    if (auto* render = engine::Engine::current().module<engine::RenderSystem>()) {
        engine::RenderSettings& look = render->settings();
        look.fog = true;  // the boat starts under the surface
        look.fogColor = fogColor;
        look.deepFogColor = deepFogColor;
        look.fogMode = engine::FogMode::ExponentialSquared;
        look.fogDensity = fogDensity;
        look.ambientLight = ambientLight;
        look.underwater = true;
        look.waterLevel = SubmarineMovement::kSurfaceHeight;
        look.depthFade = depthFade;
        look.skyHorizon = skyColor;
        look.skyZenith = skyZenith;
    }

    engine::GameObject& sun = world().createObject("Sun", &transform());
    sun.transform().setEulerAngles({sunElevation, sunHeading, 0.0f});
    auto& light = sun.addComponent<engine::Light>();
    light.intensity = sunIntensity;
    light.color = sunColor;

    // One grid seen from above and below, cells of about 5 m: the swell's
    // shortest wave spans a few of them.
    const int cells = std::clamp(static_cast<int>(waterSize / 5.0f), 8, 160);
    WaterLook look;
    look.size = waterSize;
    look.cells = cells;
    look.color = waterColor;
    const float drift = waveSpeed / 12.0f;  // pictures a second
    // The swell runs at a slant to the levels' long axis, so its crests cross the view.
    look.waves = {waveHeight, waveLength, 35.0f, {drift, drift * 0.37f}};
    // Ripples on the swell: a soft normal map, a picture every 12 m, drifting
    // with time; the sun glints on them from above.
    static const auto waves = engine::NoiseTexture::normalMap("WaterWaves", {256, 6, 4, 11}, 28.0f);
    look.ripples = waves;
    look.ripplePicture = 12.0f;
    look.shine = 0.9f;
    auto& water = waterSurface(world(), transform(), look, {0.0f, 0.0f, 0.0f});
    water.transform().setPosition({transform().position().x, SubmarineMovement::kSurfaceHeight, transform().position().z});
    // On the water layer, so the chart camera looking down can leave it out.
    water.setLayer(kWaterLayer);

    // The sky round the eye while it is above the water; it follows the camera.
    engine::GameObject& sky = skyDome(world(), transform(), skyZenith, {0.0f, 0.0f, 0.0f});
    sky.setLayer(kWaterLayer);
    sky.setActive(false);
    sky_ = engine::Ref<engine::GameObject>(&sky);

    // The weather travels with the eye, so it costs the same in any level's size.
    if (rain <= 0.0f && silt <= 0.0f && searchlight <= 0.0f) return;
    engine::GameObject& weather = world().createObject("Weather", &transform());
    weather_ = engine::Ref<engine::GameObject>(&weather);
    const float surface = SubmarineMovement::kSurfaceHeight;
    if (rain > 0.0f) rain_ = engine::Ref<engine::GameObject>(&looks::rain(weather, rain).gameObject());
    // Rain above stirs the water below: the silt streams past.
    if (silt > 0.0f)
        silt_ = engine::Ref<engine::GameObject>(&looks::silt(weather, silt, siltColor, rain, surface).gameObject());
    if (searchlight > 0.0f) {
        // Well ahead of the view and below it, past the boat: it lights the
        // water and the ground the player looks at, not the hull in front.
        engine::GameObject& lamp = world().createObject("Searchlight", &weather.transform());
        lamp.transform().setLocalPosition({0.0f, -8.0f, 26.0f});
        auto& beam = lamp.addComponent<engine::Light>();
        beam.kind = engine::LightKind::Point;
        beam.color = searchlightColor;
        beam.intensity = searchlight;
        beam.range = searchlightRange;
    }
}

void SeaEnvironment::lateUpdate() {
    auto* render = engine::Engine::current().module<engine::RenderSystem>();
    engine::Camera* camera = engine::Camera::main();
    if (!render || !camera) return;
    engine::RenderSettings& look = render->settings();
    const glm::vec3 eye = camera->transform().position();
    const float height = eye.y;
    // Above the surface (and above the crests) the sky shows; below, the murk.
    const bool above = height > SubmarineMovement::kSurfaceHeight;
    if (engine::GameObject* sky = sky_.get()) {
        sky->setActive(above);
        sky->transform().setPosition(eye);
    }
    if (engine::GameObject* weather = weather_.get()) {
        weather->transform().setPosition(eye);
        // Turned with the view about the vertical only, so the rain stays upright.
        const glm::vec3 ahead = camera->transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        weather->transform().setRotation(glm::angleAxis(std::atan2(ahead.x, ahead.z), glm::vec3(0.0f, 1.0f, 0.0f)));
        // Rain falls where the eye is in the air; under the water the silt hangs.
        if (engine::GameObject* r = rain_.get(); r && r->activeSelf() != above) r->setActive(above);
        if (engine::GameObject* s = silt_.get(); s && s->activeSelf() == above) s->setActive(!above);
    }
    if (above) {
        // Above the water: open sky and a light haze towards the horizon.
        camera->backgroundColor = skyColor;
        look.fogColor = skyColor;
        look.fogDensity = fogDensity * 0.25f;
    } else {
        // Below it the open water behind everything is the murk, nearer its deep colour the deeper the eye.
        const float keep = std::exp(-depthFade * (SubmarineMovement::kSurfaceHeight - height));
        camera->backgroundColor = engine::Color::lerp(deepFogColor, fogColor, keep);
        camera->backgroundColor.a = 1.0f;
        look.fogColor = fogColor;
        look.fogDensity = fogDensity;
    }
}

}  // namespace content
