#include "content/menus/MenuScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/common/CallAfterDelay.h"
#include "content/common/Icons.h"
#include "content/common/SeaAndSky.h"
#include "content/common/Shapes.h"
#include "content/common/UiKit.h"
#include "content/menus/AdAdapterObject.h"
#include "content/levels/SubmarineModels.h"
#include "content/menus/IntroSkip.h"
#include "content/menus/TurntableGrip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NoiseTexture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/effects/FadeEffectHandler.h"
#include "game/effects/LoadingRotate.h"
#include "game/effects/ScaleEffectHandler.h"
#include "game/menus/MenuManager.h"
#include "game/menus/MenuTankGunScript.h"
#include "game/menus/MenuTankScript.h"
#include "game/menus/MenutankWheelRotate.h"
#include "game/menus/RSubmarine.h"
#include "game/menus/TankSelectionCameraScript.h"
#include "game/services/HitURL.h"
#include "game/services/ReadXML.h"
#include "game/services/Sharing.h"
#include "game/services/SoundManager.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using MG = engine::MeshGenerator;

const Color kNavy(0.02f, 0.08f, 0.14f, 0.88f);
const Color kGold(1.0f, 0.85f, 0.3f, 1.0f);
const Color kSky(0.46f, 0.64f, 0.78f, 1.0f);

// The intro's timetable, seconds from the scene's start.
// Short: the menu is up and Play answers within three seconds, and a tap
// or a key (IntroSkip) brings it at once.
constexpr float kGlideSeconds = 2.0f;      // the boat slows to a stop on its mark
constexpr double kGunStarts = 2.2;         // the deck gun begins to train
constexpr float kGunTrainSeconds = 0.8f;   // and fires a moment after it is on its bearing
constexpr float kCameraShowsMenu = 2.1f;   // the camera's cue; the buttons follow half a second later
constexpr float kCameraSettles = 2.3f;

// Where the boat comes to rest, in front of the camera's final view, and its
// heading there (degrees about the vertical): right of the menu's band, its
// bow towards the camera's side as it comes in from the far left.
const glm::vec3 kBoatRest(4.5f, -0.6f, 1.5f);
constexpr float kBoatHeading = 120.0f;
constexpr float kGlideDistance = 16.0f;  // metres run in over the glide
constexpr int kBoatModel = 4;            // the red-hulled boat with the gold trim
// The boat's idle turn on the spot (RSubmarine) starts with the scene; the
// hull starts this far behind its heading so that the two meet as it stops.
constexpr float kHullLead = RSubmarine::kIdleDegreesPerSecond * kGlideSeconds;

std::shared_ptr<const engine::AudioClip> clip(const char* name) {
    auto* audio = engine::Engine::current().module<engine::AudioSystem>();
    return audio ? audio->clips().get(name) : nullptr;
}

engine::Animator& animate(GameObject& object, std::shared_ptr<engine::AnimationClip> motion) {
    return object.addComponent<engine::Animator>(engine::AnimatorController::single(std::move(motion)));
}

// Streaks of foam, brighter in the middle of the strip, for the wake beside the hull.
std::shared_ptr<engine::Texture> foamTexture() {
    constexpr int w = 128, h = 32;
    static auto texture = engine::Texture::deferred("MenuWakeFoam", w, h, [](std::vector<uint8_t>& rgba) {
        rgba.assign(static_cast<size_t>(w) * h * 4, 0);
        for (int y = 0; y < h; ++y) {
            const float across = std::abs((static_cast<float>(y) + 0.5f) / h * 2.0f - 1.0f);
            for (int x = 0; x < w; ++x) {
                const float u = static_cast<float>(x) / w * 6.2831853f;
                const float v = static_cast<float>(y) * 0.7f;
                const float streak = 0.5f + 0.25f * std::sin(u * 3.0f + v) + 0.25f * std::sin(u * 7.0f - v * 1.7f);
                const float a = std::clamp(streak * (1.0f - across * across), 0.0f, 1.0f);
                uint8_t* p = &rgba[(static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 4];
                p[0] = 235;
                p[1] = 245;
                p[2] = 250;
                p[3] = static_cast<uint8_t>(210.0f * a);
            }
        }
    });
    return texture;
}

// A calm swell under a clear sky: the water a grid of 4 m cells, out to
// where the haze hides its edge, and the sky dome round the camera.
void seaAndSky(engine::World& world, GameObject& scenery) {
    WaterLook water;
    water.size = 700.0f;
    water.cells = 175;
    // Opaque: the boat lies deep, and through clearer water its hull shows
    // below the surface as a pale disc under it.
    water.color = Color(0.05f, 0.24f, 0.36f, 1.0f);
    // Low enough that the wakes beside the hull stay on top of it.
    water.waves = {0.22f, 26.0f, -60.0f, {0.05f, 0.02f}};
    static const auto ripples = engine::NoiseTexture::normalMap("MenuRipples", {256, 6, 4, 23}, 24.0f);
    water.ripples = ripples;
    water.ripplePicture = 10.0f;
    water.shine = 0.9f;
    waterSurface(world, scenery.transform(), water, {0.0f, 0.0f, 150.0f});
    skyDome(world, scenery.transform(), kSky, {0.0f, 0.0f, 0.0f});
}

void lookAndSky(engine::Engine& e, engine::World& world) {
    if (auto* render = e.module<engine::RenderSystem>()) {
        engine::RenderSettings& look = render->settings();
        // A haze that melts the far water into the sky.
        look.fog = true;
        look.fogMode = engine::FogMode::Linear;
        look.fogStart = 60.0f;
        look.fogEnd = 320.0f;
        look.fogColor = kSky;
        look.ambientLight = Color(0.45f, 0.5f, 0.56f);
        look.skyHorizon = kSky;
        look.skyZenith = Color(0.2f, 0.42f, 0.74f);
    }
    GameObject& sun = world.createObject("Sun");
    sun.transform().setEulerAngles({32.0f, -35.0f, 0.0f});
    auto& light = sun.addComponent<engine::Light>();
    light.intensity = 1.05f;
    light.color = Color(1.0f, 0.96f, 0.88f);

    GameObject& scenery = world.createObject("Scenery");
    seaAndSky(world, scenery);
    // Headlands on the horizon, greyed by the haze.
    struct Headland {
        glm::vec3 at;
        float radius, height;
    };
    for (const Headland& h : {Headland{{-140, 0, 230}, 60, 22}, Headland{{-40, 0, 280}, 45, 14},
                              Headland{{120, 0, 250}, 70, 30}, Headland{{210, 0, 190}, 40, 12}})
        shape(world, "Headland", scenery.transform(), MG::cone(h.radius, h.height, 20), Color(0.2f, 0.3f, 0.26f),
              h.at + glm::vec3(0, h.height * 0.5f - 2.0f, 0));
}

// The scene's sound manager: the menu music first, the gentler dive pad
// while the gun trains (track 2) and the trim tanks' bubbles as the boat
// stops (track 3). Its music plays under it, so switching the manager off
// silences the menu.
void soundManager(engine::Engine& e, engine::World& world) {
    GameObject* object = e.templates().instantiate(world, "SoundManager");
    object->setName(SceneNames::Object::SoundManager);
    auto& sound = *object->getComponent<SoundManager>();
    sound.Bg = {clip("music_menu"), clip("music_level"), clip("dive2"), clip("bubbles")};
    auto& music = world.createObject("MenuMusic", &object->transform()).addComponent<engine::AudioSource>();
    music.setLoop(true);
    music.setVolume(0.5f);
    sound.BackGroundSource = &music;
}

// A wake strip beside the hull: a pivot at the stern that the glide shrinks
// to nothing as the boat stops, and the strip drawn behind it.
GameObject& wake(engine::World& world, GameObject& boat, const char* pivotName, const char* stripName, float side) {
    GameObject& pivot = world.createObject(pivotName, &boat.transform());
    pivot.transform().setLocalPosition({side, -kBoatRest.y + 0.03f, -5.0f});
    // The strip's length runs along its own x, so the texture scrolls along the wake.
    GameObject& strip = shape(world, stripName, pivot.transform(), MG::plane(12.0f, 1.3f), Color(1, 1, 1, 1),
                              {0.0f, 0.0f, -6.0f}, {0.0f, 90.0f, 0.0f});
    auto material = strip.getComponent<engine::MeshRenderer>()->material();
    material->setBlendMode(engine::BlendMode::Transparent);
    material->setMainTexture(foamTexture());
    material->setTextureScale(engine::Material::kMainTex, {2.0f, 1.0f});
    return strip;
}

// The boat of the intro. Returns the script that stops it.
MenuTankScript& boat(engine::World& world) {
    GameObject& root = world.createObject("MenuSubmarine");
    // The hull on its turntable: it turns on the spot once the glide is over
    // and spins under a drag.
    GameObject& hull = world.createObject("Model", &root.transform());
    hull.transform().setLocalEulerAngles({0.0f, -kHullLead, 0.0f});
    hull.addComponent<RSubmarine>();
    GameObject& screw = buildSubmarineModel(world, hull, kBoatModel, false);
    const glm::vec3 size = submarineHullSize(kBoatModel);
    const float deck = size.y * 0.5f;
    const float stern = size.z * 0.5f;

    // The model's propeller turns about the hull's length, which is the x of
    // a holder turned a quarter round y: the axis the intro's wheel turns on.
    GameObject& propeller = world.createObject("Propeller", &hull.transform());
    propeller.transform().setLocalPosition(screw.transform().localPosition());
    propeller.transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    propeller.addComponent<MenutankWheelRotate>();
    screw.transform().setParent(&propeller.transform(), true);

    // The deck gun forward of the tower: a mount, a shield and a barrel.
    GameObject& gun = world.createObject("DeckGun", &hull.transform());
    gun.transform().setLocalPosition({0.0f, deck - 0.05f, stern * 0.5f});
    shape(world, "Mount", gun.transform(), MG::cylinder(0.34f, 0.3f, 16), Color(0.22f, 0.2f, 0.2f), {0, 0.15f, 0});
    shape(world, "Shield", gun.transform(), MG::box({0.55f, 0.45f, 0.3f}), Color(0.3f, 0.12f, 0.1f),
          {0, 0.5f, 0.05f});
    shape(world, "Barrel", gun.transform(), MG::cylinder(0.07f, 1.6f, 12), Color(0.16f, 0.16f, 0.17f),
          {0, 0.52f, 0.95f}, {90.0f, 0, 0});
    GameObject& flash = world.createObject("MuzzleFlash", &gun.transform());
    flash.transform().setLocalPosition({0.0f, 0.52f, 1.8f});
    auto& fire = flash.addComponent<engine::ParticleSystem>();
    fire.looping = false;
    fire.duration = 0.2f;
    fire.rateOverTime = 0.0f;
    fire.burstCount = 30;
    fire.sprite = engine::ParticleSprite::Spark;
    fire.glow = true;
    fire.renderMode = engine::ParticleRenderMode::Stretched;
    fire.lengthScale = 0.04f;
    fire.drag = 4.0f;
    fire.startLifetime = {0.08f, 0.2f};
    fire.startSpeed = {6.0f, 12.0f};
    fire.startSize = {0.12f, 0.3f};
    fire.startColor = Color(1.0f, 0.88f, 0.45f, 1.0f);
    fire.endColor = Color(1.0f, 0.35f, 0.1f, 0.0f);
    fire.direction = {0, 0, 1};
    fire.coneAngle = 16.0f;
    GameObject& smokeObject = world.createObject("Smoke", &flash.transform());
    auto& smoke = smokeObject.addComponent<engine::ParticleSystem>();
    smoke.looping = false;
    smoke.duration = 0.3f;
    smoke.rateOverTime = 0.0f;
    smoke.burstCount = 30;
    smoke.startLifetime = 1.8f;
    smoke.startSpeed = 1.6f;
    smoke.startSize = 0.6f;
    smoke.endSizeFactor = 4.0f;
    smoke.sprite = engine::ParticleSprite::Puff;
    smoke.startRotation = {0.0f, 360.0f};
    smoke.rotationSpeed = {-30.0f, 30.0f};
    smoke.drag = 1.2f;
    smoke.startColor = Color(0.75f, 0.75f, 0.77f, 0.75f);
    smoke.endColor = Color(0.6f, 0.6f, 0.62f, 0.0f);
    smoke.direction = {0, 0.3f, 1};
    smoke.coneAngle = 30.0f;
    smoke.gravityModifier = -0.03f;
    flash.setActive(false);
    auto train = std::make_shared<engine::AnimationClip>("DeckGunTrain");
    // Round to the far beam and up a little, then the shot.
    train->rotationKey("", 0.0f, {0, 0, 0}).rotationKey("", kGunTrainSeconds, {-9.0f, -65.0f, 0.0f});
    train->event(kGunTrainSeconds + 0.1f, "showMenu");
    animate(gun, train).setEnabled(false);
    gun.addComponent<MenuTankGunScript>().fireParticle = &flash;

    // Wake strips on either side, under the root so they run along the glide.
    GameObject& leftTrack = wake(world, root, "LeftWake", "LeftTrack", -1.6f);
    GameObject& rightTrack = wake(world, root, "RightWake", "RightTrack", 1.6f);

    // The glide: fast at first, easing to a stop on the mark, rocking less as it slows.
    auto glide = std::make_shared<engine::AnimationClip>("Glide");
    const glm::vec3 heading(std::sin(glm::radians(kBoatHeading)), 0.0f, std::cos(glm::radians(kBoatHeading)));
    for (int i = 0; i <= 10; ++i) {
        const float t = kGlideSeconds * static_cast<float>(i) / 10.0f;
        const float left = 1.0f - t / kGlideSeconds;
        glide->positionKey("", t, kBoatRest - heading * (kGlideDistance * left * left));
        // The root turns back as the hull's turntable turns on, so the heading holds.
        const float yaw = kBoatHeading + kHullLead - RSubmarine::kIdleDegreesPerSecond * t;
        glide->rotationKey("", t, {1.2f * left * std::sin(t * 1.7f), yaw, 1.6f * left * std::sin(t * 1.1f)});
    }
    for (const char* side : {"LeftWake", "RightWake"})
        glide->scaleKey(side, 0.0f, {1, 1, 1})
            .scaleKey(side, kGlideSeconds * 0.6f, {1, 1, 1})
            .scaleKey(side, kGlideSeconds - 0.1f, {1, 1, 0.05f})
            .activeKey(side, 0.0f, true)
            .activeKey(side, kGlideSeconds - 0.1f, false);
    glide->event(kGlideSeconds, "stopTankMovement");
    animate(root, glide);
    auto& script = root.addComponent<MenuTankScript>();
    script.leftTrackMesh = &leftTrack;
    script.rightTrackMesh = &rightTrack;
    script.maniGun = &gun;
    auto& gunCue = root.addComponent<CallAfterDelay>();
    gunCue.method = "moveGun";
    gunCue.delay = kGunStarts;
    return script;
}

// The camera sweeps in from high on the left, following the boat, and comes
// to rest on the menu's view.
GameObject& camera(engine::World& world, GameObject& menu) {
    GameObject& object = world.createObject("Main Camera");
    object.setTag(engine::Camera::kMainCameraTag);
    auto& view = object.addComponent<engine::Camera>();
    view.backgroundColor = kSky;
    view.fieldOfView = 50.0f;
    view.farClip = 700.0f;
    object.addComponent<engine::AudioListener>();
    auto path = std::make_shared<engine::AnimationClip>("MenuCameraPath");
    path->positionKey("", 0.0f, {-22.0f, 5.0f, -26.0f}).rotationKey("", 0.0f, {7.0f, -4.0f, 0.0f});
    path->positionKey("", kGlideSeconds * 0.5f, {-9.0f, 3.5f, -22.5f})
        .rotationKey("", kGlideSeconds * 0.5f, {8.0f, 12.0f, 0.0f});
    path->positionKey("", kGlideSeconds, {0.1f, 1.9f, -19.8f}).rotationKey("", kGlideSeconds, {9.0f, 2.0f, 0.0f});
    path->positionKey("", kCameraSettles, TankSelectionCameraScript::kFinalPosition)
        .rotationKey("", kCameraSettles, TankSelectionCameraScript::kFinalEulerAngles);
    path->event(kCameraShowsMenu, "showMenu");
    object.transform().setPosition({-22.0f, 5.0f, -26.0f});
    object.transform().setEulerAngles({7.0f, -4.0f, 0.0f});
    animate(object, path);
    object.addComponent<TankSelectionCameraScript>().Menu = &menu;
    return object;
}

GameObject& exitPrompt(engine::World& world, GameObject& canvas, MenuManager& menu) {
    GameObject& panel = ui::panel(world, canvas, "ExitPanel", Color(kNavy.r, kNavy.g, kNavy.b, 0.6f));
    GameObject& card =
        ui::image(world, panel, "ExitCard", ui::at({0.5f, 0.5f}, {640, 330}), Color(0.03f, 0.09f, 0.15f, 1.0f))
            .gameObject();
    card.getComponent<engine::Image>()->cornerRadius = ui::look::kCardCorner;
    // The gold rule runs between the rounded corners.
    ui::image(world, card, "ExitRule", ui::at({0.5f, 1.0f}, {640 - 2 * ui::look::kCardCorner, 6}), kGold);
    ui::label(world, card, "ExitQuestion", "Leave the game?", ui::at({0.5f, 0.5f}, {600, 90}, {0, 70}), 52);
    ui::button(world, card, "YesButton", "Yes", ui::at({0.5f, 0.5f}, {220, 80}, {-135, -75}), menu,
               "ExitPanelYesButton", Color(0.55f, 0.12f, 0.1f, 0.95f));
    ui::button(world, card, "NoButton", "No", ui::at({0.5f, 0.5f}, {220, 80}, {135, -75}), menu, "ExitPanelNoButton");
    // Time stands still while the prompt is up, so it pops in on real time.
    auto& pop = card.addComponent<ScaleEffectHandler>();
    pop.scaleTime = 0.25f;
    pop.ignoreTimeScale = true;
    return panel;
}

// A small menu button: an icon on the left and its caption beside it.
engine::Button& iconButton(engine::World& world, GameObject& parent, const std::string& name,
                           const std::string& caption, const ui::Place& place,
                           std::shared_ptr<engine::Sprite> picture) {
    auto& button = ui::button(world, parent, name, "", place, Color(0.05f, 0.17f, 0.28f, 0.95f));
    auto& icon = ui::image(world, button.gameObject(), name + "Icon",
                           ui::at({0.0f, 0.5f}, {place.size.y * 0.55f, place.size.y * 0.55f}, {16, 0}), kGold);
    icon.sprite = std::move(picture);
    icon.raycastTarget = false;
    ui::label(world, button.gameObject(), name + "Label", caption,
              ui::at({1.0f, 0.5f}, {place.size.x - place.size.y * 0.55f - 24.0f, place.size.y}, {-8, 0}),
              place.size.y * 0.4f);
    return button;
}

// The rating offer: a card over the dimmed menu with a row of stars, a rate
// and a later button. It opens while time stands still, so it pops in on real time.
GameObject& ratingPanel(engine::World& world, GameObject& canvas, Sharing& sharing) {
    GameObject& panel = ui::panel(world, canvas, "RateUsPanel", Color(kNavy.r, kNavy.g, kNavy.b, 0.6f));
    GameObject& card =
        ui::image(world, panel, "RateCard", ui::at({0.5f, 0.5f}, {700, 390}), Color(0.03f, 0.09f, 0.15f, 1.0f))
            .gameObject();
    card.getComponent<engine::Image>()->cornerRadius = ui::look::kCardCorner;
    // The gold rule runs between the rounded corners.
    ui::image(world, card, "RateRule", ui::at({0.5f, 1.0f}, {700 - 2 * ui::look::kCardCorner, 6}), kGold);
    ui::label(world, card, "RateTitle", "Enjoying Kelvadra?", ui::at({0.5f, 1.0f}, {640, 70}, {0, -28}), 48,
              engine::TextAnchor::MiddleCenter, kGold);
    for (int i = 0; i < 5; ++i) {
        auto& star =
            ui::image(world, card, "RateStar", ui::at({0.5f, 0.5f}, {52, 52}, {-124.0f + 62.0f * i, 48}), kGold);
        star.sprite = icons::star();
        star.raycastTarget = false;
    }
    ui::label(world, card, "RatePrompt", "Liked the hunt? Rate the game in the store.",
              ui::at({0.5f, 0.5f}, {640, 60}, {0, -32}), 30, engine::TextAnchor::MiddleCenter,
              Color(0.85f, 0.92f, 1.0f, 1.0f));
    ui::button(world, card, "RateButton", "RATE", ui::at({0.5f, 0.0f}, {250, 84}, {-140, 40}), sharing, "RateUs",
               Color(0.78f, 0.56f, 0.1f, 0.97f));
    ui::button(world, card, "LaterButton", "LATER", ui::at({0.5f, 0.0f}, {250, 84}, {140, 40}), sharing,
               "OnLaterButtonClicked");
    auto& pop = card.addComponent<ScaleEffectHandler>();
    pop.scaleTime = 0.25f;
    pop.ignoreTimeScale = true;
    panel.setActive(false);
    return panel;
}

// The card that covers the menu while the remote configuration loads, with
// the loading page's spinner.
GameObject& loadingPopUp(engine::World& world, GameObject& canvas) {
    GameObject& popUp = ui::panel(world, canvas, "LoadingPopUp", Color(kNavy.r, kNavy.g, kNavy.b, 0.5f));
    GameObject& card =
        ui::image(world, popUp, "LoadingCard", ui::at({0.5f, 0.5f}, {480, 250}), Color(0.03f, 0.09f, 0.15f, 0.97f))
            .gameObject();
    ui::image(world, card, "LoadingRule", ui::at({0.5f, 1.0f}, {480, 6}), kGold);
    ui::label(world, card, "LoadingText", "Loading...", ui::at({0.5f, 0.5f}, {440, 70}, {0, 45}), 44);
    auto& spinner = ui::image(world, card, "LoadingSpinner", ui::at({0.5f, 0.5f}, {80, 80}, {0, -50}),
                              Color(0.35f, 0.75f, 1.0f, 0.95f));
    spinner.sprite = icons::ring();
    spinner.type = engine::ImageType::Filled;
    spinner.fillMethod = engine::FillMethod::Radial360;
    spinner.setFillAmount(0.75f);
    spinner.gameObject().addComponent<LoadingRotate>();
    return popUp;
}

void buildMenu(engine::Engine& e) {
    engine::World& world = e.world();
    // The progress store comes with the first scene and stays; a copy here
    // lets the menu open first too, and removes itself when one is there.
    world.createObject("GameManager").addComponent<GameManager>();
    soundManager(e, world);
    // The ad adapter, which stays for the run (a later copy removes itself).
    placeAdAdapter(world);
    lookAndSky(e, world);
    MenuTankScript& intro = boat(world);

    GameObject& canvas = ui::canvas(world, "MenuCanvas");
    auto& menu = world.createObject("MenuManager").addComponent<MenuManager>();

    // The boat can be grabbed where it lies, under everything else on the screen.
    auto& grip = ui::image(world, canvas, "ModelGrip", ui::at({0.5f, 0.5f}, {820, 420}, {60, -80}), Color(0, 0, 0, 0));
    grip.gameObject().addComponent<TurntableGrip>().turntable =
        intro.gameObject().transform().find("Model")->gameObject().getComponent<RSubmarine>();

    // What the camera brings in once it has settled.
    GameObject& group = ui::panel(world, canvas, "Menu", Color(0, 0, 0, 0));
    // The navy band down the left, under the menu's words: it fades in as the
    // boat stops, but only once the menu is there, so it never stands empty.
    auto& backdrop = ui::image(world, group, "MenuBackdrop", ui::at({0.0f, 0.5f}, {540, 1400}),
                               Color(kNavy.r, kNavy.g, kNavy.b, 0.0f));
    auto& reveal = backdrop.gameObject().addComponent<FadeEffectHandler>();
    reveal.fadeAmount = 0.8f;
    reveal.fadeTime = 0.9f;
    reveal.setEnabled(false);
    auto& rule = ui::image(world, group, "GoldRule", ui::at({0.0f, 0.5f}, {5, 1400}, {540, 0}), kGold);
    auto& title = ui::label(world, group, "Title", "KELVADRA", ui::at({0.0f, 1.0f}, {500, 110}, {40, -70}), 86,
                            engine::TextAnchor::MiddleLeft, kGold);
    auto& subtitle = ui::label(world, group, "Subtitle", "Submarine command",
                               ui::at({0.0f, 1.0f}, {500, 50}, {44, -160}), 32, engine::TextAnchor::MiddleLeft,
                               Color(0.85f, 0.92f, 1.0f, 1.0f));
    auto& coins = ui::image(world, group, "CoinPanel", ui::at({1.0f, 1.0f}, {300, 76}, {-28, -28}), kNavy);
    coins.cornerRadius = ui::look::kPlateCorner;
    auto& coinIcon = ui::image(world, coins.gameObject(), "CoinIcon", ui::at({0.0f, 0.5f}, {52, 52}, {14, 0}), kGold);
    coinIcon.sprite = icons::coin();
    auto& coinText = ui::label(world, coins.gameObject(), "TotalCoins", "0", ui::at({1.0f, 0.5f}, {210, 70}, {-18, 0}),
                               40, engine::TextAnchor::MiddleRight);
    auto& play = ui::button(world, group, "PlayButton", "Play", ui::at({0.0f, 0.5f}, {380, 116}, {80, -10}),
                            Color(0.78f, 0.56f, 0.1f, 0.97f));
    play.onClick.addCall(menu, "OnClick", std::string("Play"));
    auto& pop = play.gameObject().addComponent<ScaleEffectHandler>();
    pop.scaleTime = 0.45f;
    auto& hint = ui::label(world, group, "Hint", "Drag the boat to turn it", ui::at({0.0f, 0.0f}, {500, 50}, {40, 30}),
                           26, engine::TextAnchor::MiddleLeft, Color(0.8f, 0.88f, 0.95f, 0.9f));
    group.setActive(false);

    GameObject& prompt = exitPrompt(world, canvas, menu);
    menu.exitPanel = &prompt;
    menu.totalCoins = &coinText;
    menu.menuUI = {&group,
                   &title.gameObject(),
                   &subtitle.gameObject(),
                   &coins.gameObject(),
                   &coinText.gameObject(),
                   &play.gameObject(),
                   &hint.gameObject(),
                   &rule.gameObject(),
                   &grip.gameObject(),
                   &backdrop.gameObject()};

    // Sharing the game and rating it: two buttons under Play, and the rating
    // panel, which pauses the menu while it is open.
    auto& sharing = world.createObject("Sharing").addComponent<Sharing>();
    iconButton(world, group, "ShareButton", "Share", ui::at({0.0f, 0.5f}, {182, 80}, {80, -130}), icons::share())
        .onClick.addCall(sharing, "OnAndroidTextSharingClick");
    iconButton(world, group, "RateButton", "Rate", ui::at({0.0f, 0.5f}, {182, 80}, {278, -130}), icons::star())
        .onClick.addCall(sharing, "onRateUsButtonClicked");
    sharing.rateUsPanel = &ratingPanel(world, canvas, sharing);

    // The studio's remote configuration, read under a loading pop-up over
    // everything (the menu reveals itself when the reader is done), and the
    // install counter.
    auto& reader = world.createObject("ReadXML").addComponent<ReadXML>();
    reader.LoadingPopUp = &loadingPopUp(world, canvas);
    world.createObject("HitURL").addComponent<HitURL>();

    GameObject& view = camera(world, group);
    // A tap or a key cuts the intro short.
    auto& skip = world.createObject("IntroSkip").addComponent<IntroSkip>();
    skip.intro = {intro.getComponent<engine::Animator>(), view.getComponent<engine::Animator>()};
    skip.camera = view.getComponent<TankSelectionCameraScript>();
    skip.menu = &group;
}

}  // namespace

void registerMenuScene(engine::Engine& engine) { engine.registerScene(SceneNames::Scene::Menu, buildMenu); }

}  // namespace content
