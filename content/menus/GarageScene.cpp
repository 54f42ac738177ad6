#include "content/menus/GarageScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/common/Icons.h"
#include "content/common/SeaAndSky.h"
#include "content/common/Shapes.h"
#include "content/common/UiKit.h"
#include "content/menus/AdAdapterObject.h"
#include "content/levels/SubmarineModels.h"
#include "content/templates/SubmarineHandling.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NoiseTexture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameManager.h"
#include "game/core/GameManger.h"
#include "game/core/SceneNames.h"
#include "game/enemies/EnemyScript.h"
#include "game/menus/SelectionTrainScript.h"
#include "game/menus/TrainSelectionCamera.h"
#include "game/menus/TrainSelectionHandler.h"
#include "game/services/SoundManager.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;

const Color kPanel = ui::look::kNavy;
const Color kGold(1.0f, 0.82f, 0.3f, 1.0f);
const Color kButton(0.09f, 0.33f, 0.52f, 0.95f);
const Color kBuy(0.62f, 0.45f, 0.08f, 0.95f);
const Color kPlay(0.1f, 0.5f, 0.25f, 0.95f);
constexpr const char* kSparkle = "GarageSparkle";
// The stage's centre, where every boat sits; the camera looks at it.
const glm::vec3 kStage(0.0f, 0.0f, 0.0f);
// The garage's own track in the sound manager's list.
constexpr int kGarageTrack = 4;
// The camera's resting place and the point it looks at: from ahead and to one
// side, a little above, so the bow, the tower and the length of the hull all
// show. The view aims a few metres to the stage's side so the boat stands in
// the screen's right part, clear of the detail panel on the left.
const glm::vec3 kCameraRest(-13.0f, 6.5f, 14.0f);
const glm::vec3 kCameraLook = kStage + glm::vec3(3.0f, 0.6f, 2.8f);

std::string figure(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// A burst of bubbles rising round the stage when the page is drawn again; it
// removes itself once its bubbles are gone.
void sparkle(GameObject& root) {
    root.transform().setPositionAndRotation(kStage + glm::vec3(0.0f, 0.2f, 0.0f), glm::quat(1, 0, 0, 0));
    auto& bubbles = root.addComponent<engine::ParticleSystem>();
    bubbles.looping = false;
    bubbles.duration = 1.0f;
    bubbles.rateOverTime = 0.0f;
    bubbles.burstCount = 40;
    bubbles.maxParticles = 60;
    bubbles.startLifetime = 1.4f;
    bubbles.startSpeed = 3.0f;
    bubbles.endSizeFactor = 1.4f;
    bubbles.coneAngle = 35.0f;
    bubbles.shapeRadius = 4.0f;
    bubbles.sprite = engine::ParticleSprite::Bubble;
    bubbles.startSize = {0.15f, 0.35f};
    bubbles.wobble = 0.4f;
    bubbles.wobbleFrequency = 2.0f;
    bubbles.drag = 0.8f;
    bubbles.startColor = Color(0.7f, 0.9f, 1.0f, 0.8f);
    bubbles.endColor = Color(0.7f, 0.9f, 1.0f, 0.0f);
    bubbles.stopAction = engine::ParticleStopAction::Destroy;
}

// The turntable floats in a harbour's calm water under an evening sky: small
// waves lapping at its rim, a haze that hides where the water ends.
void seaAndSky(engine::World& world, GameObject& floor) {
    if (auto* render = engine::Engine::current().module<engine::RenderSystem>()) {
        engine::RenderSettings& look = render->settings();
        look.skyHorizon = Color(0.78f, 0.7f, 0.62f);
        look.skyZenith = Color(0.14f, 0.26f, 0.5f);
        look.fog = true;
        look.fogMode = engine::FogMode::Linear;
        look.fogStart = 50.0f;
        look.fogEnd = 150.0f;
        look.fogColor = look.skyHorizon;
    }
    WaterLook water;
    water.size = 300.0f;
    water.cells = 100;
    water.color = Color(0.04f, 0.17f, 0.27f, 0.9f);
    // Low enough that the crests never wash over the turntable's rim.
    water.waves = {0.12f, 14.0f, 70.0f, {0.04f, -0.03f}};
    static const auto ripples = engine::NoiseTexture::normalMap("GarageRipples", {256, 6, 4, 31}, 24.0f);
    water.ripples = ripples;
    water.ripplePicture = 6.0f;
    water.shine = 0.8f;
    waterSurface(world, floor.transform(), water, kStage + glm::vec3(0.0f, -1.95f, 0.0f));
    skyDome(world, floor.transform(), Color::white(), kStage);
}

TrainSelectionCamera& stage(engine::World& world) {
    GameObject& camera = world.createObject("Main Camera");
    camera.setTag(engine::Camera::kMainCameraTag);
    auto& lens = camera.addComponent<engine::Camera>();
    lens.backgroundColor = Color(0.02f, 0.07f, 0.12f);
    lens.fieldOfView = 40.0f;
    camera.transform().setPosition(kCameraRest);
    camera.transform().lookAt(kCameraLook);
    // The anchor sits in a rig at the origin, so its local position is its
    // place in the garage and a swipe slides it across and up and down.
    GameObject& rig = world.createObject("CameraRig");
    GameObject& anchor = world.createObject("CameraAnchor", &rig.transform());
    anchor.transform().setLocalPosition(kCameraRest);
    GameObject& look = world.createObject("CameraLookAt", &rig.transform());
    look.transform().setLocalPosition(kCameraLook);
    auto& glide = camera.addComponent<TrainSelectionCamera>();
    glide._StaticPos = &anchor;
    glide.rotationDamping = 4.0f;
    glide.ChangeTrainCamera(&anchor, &look);

    GameObject& key = world.createObject("KeyLight");
    key.transform().setEulerAngles({40.0f, 150.0f, 0.0f});
    auto& light = key.addComponent<engine::Light>();
    light.intensity = 1.15f;
    light.color = Color(1.0f, 0.96f, 0.88f);

    GameObject& floor = world.createObject("Stage");
    shape(world, "Turntable", floor.transform(), engine::MeshGenerator::cylinder(7.0f, 0.4f, 48),
          Color(0.14f, 0.2f, 0.27f), kStage + glm::vec3(0.0f, -1.8f, 0.0f));
    shape(world, "TurntableRim", floor.transform(), engine::MeshGenerator::cylinder(7.2f, 0.2f, 48),
          Color(0.75f, 0.6f, 0.2f), kStage + glm::vec3(0.0f, -1.95f, 0.0f));
    seaAndSky(world, floor);
    return glide;
}

void sound(engine::Engine& e) {
    GameObject* holder = e.instantiate("SoundManager");
    if (!holder) return;
    holder->setName(SceneNames::Object::SoundManager);
    auto* manager = holder->getComponent<SoundManager>();
    auto* audio = e.module<engine::AudioSystem>();
    auto garageTrack = audio ? audio->clips().get("music_garage") : nullptr;
    manager->Bg.resize(kGarageTrack + 1);
    manager->Bg[kGarageTrack] = garageTrack;
    auto& music = e.world().createObject("GarageMusic", &holder->transform()).addComponent<engine::AudioSource>();
    music.setLoop(true);
    music.setVolume(0.5f);
    manager->BackGroundSource = &music;
}

// A padlock: a gold body under a ring for the shackle.
engine::Image& lock(engine::World& world, GameObject& parent) {
    auto& body = ui::image(world, parent, "LockTexture", ui::at({0.5f, 0.5f}, {90, 70}, {225, 10}), kGold);
    body.raycastTarget = false;
    auto& shackle = ui::image(world, body.gameObject(), "Shackle", ui::at({0.5f, 1.0f}, {70, 70}, {0, 30}),
                              Color(0.85f, 0.7f, 0.25f, 1.0f));
    shackle.sprite = icons::ring();
    shackle.raycastTarget = false;
    auto& hole = ui::image(world, body.gameObject(), "Keyhole", ui::at({0.5f, 0.5f}, {18, 18}), Color(0.1f, 0.08f, 0.05f));
    hole.sprite = icons::disc();
    hole.raycastTarget = false;
    return body;
}

// Name, shield, the guns' damage and the handling of submarine `i`.
GameObject& details(engine::World& world, GameObject& canvas, int i) {
    GameObject& card = ui::image(world, canvas, "TankDetails" + std::to_string(i),
                                 ui::at({0.0f, 0.5f}, {420, 300}, {30, 10}), kPanel)
                           .gameObject();
    card.getComponent<engine::Image>()->cornerRadius = ui::look::kCardCorner;
    ui::label(world, card, "Name", submarineName(i), ui::at({0.5f, 1.0f}, {380, 60}, {0, -14}), 44,
              engine::TextAnchor::MiddleCenter, kGold);
    const Handling& h = kHandling[i];
    const std::string lines[] = {
        "Shield  " + std::to_string(GameManger::kShieldPoints[static_cast<size_t>(i)]),
        "Deck gun  " + figure(EnemyScript::kMainGunDamage[static_cast<size_t>(i)]) + " a shell",
        "Machine gun  " + figure(EnemyScript::kMachineGunDamage[static_cast<size_t>(i)]) + " a round",
        "Mass  " + figure(h.mass) + "   turn drag  " + figure(h.angularDrag) + "/s",
        "Length  " + figure(submarineHullSize(i).z) + " m",
    };
    float y = -84.0f;
    for (const std::string& line : lines) {
        ui::label(world, card, "Line", line, ui::at({0.0f, 1.0f}, {380, 36}, {22, y}), 26,
                  engine::TextAnchor::MiddleLeft);
        y -= 40.0f;
    }
    return card;
}

// The notice that the balance is short, over everything, with its own close.
GameObject& notEnoughCoins(engine::World& world, GameObject& canvas) {
    GameObject& veil = ui::panel(world, canvas, "NEC", Color(0.0f, 0.0f, 0.0f, 0.6f));
    GameObject& card = ui::image(world, veil, "NECCard", ui::at({0.5f, 0.5f}, {560, 300}), kPanel).gameObject();
    card.getComponent<engine::Image>()->cornerRadius = ui::look::kCardCorner;
    ui::label(world, card, "NECTitle", "Not Enough Coins", ui::at({0.5f, 1.0f}, {520, 70}, {0, -30}), 46,
              engine::TextAnchor::MiddleCenter, kGold);
    ui::label(world, card, "NECText", "Sink more ships to earn the coins for this submarine.",
              ui::at({0.5f, 0.5f}, {500, 60}, {0, 10}), 26);
    auto& close = ui::button(world, card, "NECClose", "CLOSE", ui::at({0.5f, 0.0f}, {200, 70}, {0, 30}), kButton);
    engine::Ref<GameObject> notice(&veil);
    close.onClick.addListener([notice] {
        if (GameObject* o = notice.get()) o->setActive(false);
        if (SoundManager* s = SoundManager::instance.get()) s->playButtonClick();
    });
    veil.setActive(false);
    return veil;
}

// The advert's picture for the studio's next game: a boat's dark outline
// against a low sun over the swell, 256 x 128 pixels.
std::shared_ptr<engine::Sprite> promotionalPicture() {
    constexpr int w = 256, h = 128;
    auto texture = engine::Texture::solid("GaragePromo", Color(0, 0, 0, 1), w, h);
    const Color sky(0.98f, 0.62f, 0.28f, 1.0f), high(0.1f, 0.16f, 0.36f, 1.0f);
    const Color sea(0.03f, 0.2f, 0.35f, 1.0f), hull(0.04f, 0.05f, 0.08f, 1.0f);
    const float horizon = 80.0f;  // rows from the top
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            const float swell = horizon + 2.5f * std::sin(fx * 0.09f) + 1.5f * std::sin(fx * 0.23f + 1.0f);
            Color c;
            if (fy < swell) {
                const float t = std::clamp(fy / horizon, 0.0f, 1.0f);
                c = Color(high.r + (sky.r - high.r) * t, high.g + (sky.g - high.g) * t, high.b + (sky.b - high.b) * t, 1.0f);
                if (std::hypot(fx - 180.0f, fy - 70.0f) < 20.0f) c = Color(1.0f, 0.86f, 0.45f, 1.0f);
            } else {
                const float t = std::clamp((fy - horizon) / (h - horizon), 0.0f, 1.0f);
                c = Color(sea.r * (1.0f - 0.6f * t), sea.g * (1.0f - 0.6f * t), sea.b * (1.0f - 0.5f * t), 1.0f);
            }
            // The boat: a long low hull with a tower, riding the swell.
            const bool body = std::abs(fy - (horizon - 2.0f)) < 6.0f - std::pow(std::abs(fx - 90.0f) / 60.0f, 4.0f) * 6.0f;
            const bool tower = fx > 78.0f && fx < 100.0f && fy > horizon - 22.0f && fy < horizon - 4.0f;
            const bool mast = fx > 86.0f && fx < 89.0f && fy > horizon - 34.0f && fy < horizon - 20.0f;
            if (body || tower || mast) c = hull;
            texture->setPixel(x, y, c);
        }
    }
    return engine::Sprite::fromTexture(texture);
}

// The rating pop-up over everything: its text, the rating button and a close.
GameObject& rateUsPopUp(engine::World& world, GameObject& canvas, TrainSelectionHandler& garage) {
    GameObject& veil = ui::panel(world, canvas, "RateUsPopUp", Color(0.0f, 0.0f, 0.0f, 0.6f));
    GameObject& card = ui::image(world, veil, "RateUsCard", ui::at({0.5f, 0.5f}, {660, 320}), kPanel).gameObject();
    card.getComponent<engine::Image>()->cornerRadius = ui::look::kCardCorner;
    ui::label(world, card, "RateUsTitle", "Rate Kelvadra", ui::at({0.5f, 1.0f}, {540, 70}, {0, -26}), 46,
              engine::TextAnchor::MiddleCenter, kGold);
    garage.rateme_text = &ui::label(world, card, "RateMeText", "", ui::at({0.5f, 0.5f}, {620, 90}, {0, 16}), 28);
    auto& rate = ui::button(world, card, "RateUs", "RATE", ui::at({0.5f, 0.0f}, {200, 70}, {-115, 30}), kPlay);
    rate.onClick.addCall(garage, "OnClick", engine::Arg(std::string("RateUs")));
    auto& later = ui::button(world, card, "RateUsLater", "LATER", ui::at({0.5f, 0.0f}, {200, 70}, {115, 30}), kButton);
    engine::Ref<GameObject> popUp(&veil);
    later.onClick.addListener([popUp] {
        if (GameObject* o = popUp.get()) o->setActive(false);
        if (SoundManager* s = SoundManager::instance.get()) s->playButtonClick();
    });
    veil.setActive(false);
    return veil;
}

// The links that pay once (the studio's video channel, the studio's other
// game), the offer to rate the game and the control that frees the camera.
void rewards(engine::World& world, GameObject& canvas, TrainSelectionHandler& garage) {
    auto& video = ui::button(world, canvas, "youTubeBtn", "VIDEOS  +3000", ui::at({1.0f, 1.0f}, {280, 56}, {-24, -98}),
                             Color(0.62f, 0.12f, 0.12f, 0.95f));
    video.onClick.addCall(garage, "goToYouTubeChannel");
    garage.youTubeBtn = &video.gameObject();

    auto& advert = ui::button(world, canvas, "otherGameAdvt", "", ui::at({1.0f, 1.0f}, {280, 118}, {-24, -162}), kPanel);
    advert.onClick.addCall(garage, "requestOtherGameLink");
    auto& picture = ui::image(world, advert.gameObject(), "crossImageSprite", ui::at({0.5f, 1.0f}, {264, 78}, {0, -6}),
                              Color(1, 1, 1, 1));
    picture.sprite = promotionalPicture();
    picture.raycastTarget = false;
    ui::label(world, advert.gameObject(), "AdvertText", "NEW GAME  +5000", ui::at({0.5f, 0.0f}, {264, 32}, {0, 2}), 24,
              engine::TextAnchor::MiddleCenter, kGold)
        .raycastTarget = false;
    garage.otherGameAdvt = &advert.gameObject();
    garage.crossImageSprite = &picture;

    auto& offer = ui::button(world, canvas, "OfferButton", "RATE US", ui::at({0.0f, 0.0f}, {220, 80}, {30, 30}), kBuy);
    garage.OfferButton = &offer.gameObject();

    // Frees the camera: a drag on the stage then slides the view until the
    // page is next drawn again.
    auto& look = ui::button(world, canvas, "CameraBtn", "LOOK", ui::at({0.0f, 0.0f}, {160, 80}, {270, 30}), kButton);
    look.onClick.addCall(garage, "enableCameraTouched");

    // Made last, so it covers the page.
    GameObject& popUp = rateUsPopUp(world, canvas, garage);
    garage.RateUsPopUp = &popUp;
    engine::Ref<GameObject> shown(&popUp);
    offer.onClick.addListener([shown] {
        if (GameObject* o = shown.get()) o->setActive(true);
        if (SoundManager* s = SoundManager::instance.get()) s->playButtonClick();
    });
}

void build(engine::Engine& e) {
    engine::World& world = e.world();
    // The run's progress store, kept from an earlier scene; this copy removes
    // itself then. Opened first (a development run), the garage's own store
    // reads the progress as it starts, so the page waits for that before it
    // draws what the player owns.
    const bool storeIsNew = GameManager::Instance() == nullptr;
    GameObject& store = world.createObject("GameManager");
    store.addComponent<GameManager>();
    sound(e);
    placeAdAdapter(world);
    TrainSelectionCamera& camera = stage(world);

    GameObject& controller = world.createObject("TrainSelectionHandler");
    if (storeIsNew) {
        controller.setActive(false);
        engine::Ref<GameObject> page(&controller);
        e.scheduler().schedule(store, 0.0, [page] {
            if (GameObject* o = page.get()) o->setActive(true);
        });
    }
    auto& garage = controller.addComponent<TrainSelectionHandler>();
    garage.particleEffect = kSparkle;

    for (int i = 0; i < kSubmarineModels; ++i) {
        GameObject& boat = world.createObject("Submarine" + std::to_string(i));
        boat.transform().setPosition(kStage);
        buildSubmarineModel(world, boat, i);
        boat.setActive(false);
        garage.tanks.emplace_back(&boat);
        auto& marker = boat.addComponent<SelectionTrainScript>();
        // A view from ahead of the bow, aimed at the tower.
        const glm::vec3 hull = submarineHullSize(i);
        GameObject& front = world.createObject("FrontView", &boat.transform());
        front.transform().setLocalPosition({-hull.x * 1.5f, hull.y * 1.5f + 2.0f, hull.z * 1.1f + 4.0f});
        GameObject& engineTarget = world.createObject("EngineTarget", &boat.transform());
        engineTarget.transform().setLocalPosition({0.0f, hull.y * 0.6f, 0.0f});
        marker.TrainFrontViewCameraPos = &front;
        marker.TrainEngineTarget = &engineTarget;
        garage.trainSelectRef.emplace_back(&marker);
        garage.trainPrice.push_back(content::submarineGaragePrice(i));
    }

    // The camera shows the page once it starts.
    GameObject& canvas = ui::canvas(world, "GarageCanvas");
    canvas.setActive(false);
    camera.trainSelectionUI = &canvas;
    auto onClick = [&](engine::Button& b) { b.onClick.addCall(garage, "OnClick", engine::Arg(b.gameObject().name())); };

    // Top: back, title, balance.
    auto& back = ui::button(world, canvas, "BTN_BACK", "BACK", ui::at({0.0f, 1.0f}, {170, 70}, {24, -20}), kButton);
    onClick(back);
    ui::label(world, canvas, "Title", "GARAGE", ui::at({0.5f, 1.0f}, {500, 80}, {0, -16}), 56,
              engine::TextAnchor::MiddleCenter, kGold);
    GameObject& purse = ui::image(world, canvas, "Purse", ui::at({1.0f, 1.0f}, {280, 70}, {-24, -20}), kPanel).gameObject();
    purse.getComponent<engine::Image>()->cornerRadius = ui::look::kPlateCorner;
    auto& purseCoin = ui::image(world, purse, "PurseCoin", ui::at({0.0f, 0.5f}, {46, 46}, {14, 0}), kGold);
    purseCoin.sprite = icons::coin();
    garage.totalCoins = &ui::label(world, purse, "TotalCoins", "0", ui::at({1.0f, 0.5f}, {200, 60}, {-16, 0}), 38,
                                   engine::TextAnchor::MiddleRight);

    // The arrows either side of the stage.
    auto arrow = [&](const char* name, glm::vec2 anchor, float x, float turn) -> engine::Button& {
        auto& b = ui::button(world, canvas, name, "", ui::at(anchor, {110, 110}, {x, 0}), kButton);
        b.gameObject().getComponent<engine::Image>()->sprite = icons::disc();
        auto& head = ui::image(world, b.gameObject(), "Arrowhead", ui::at({0.5f, 0.5f}, {56, 56}), kGold);
        head.sprite = icons::arrow();
        head.raycastTarget = false;
        head.gameObject().transform().setLocalEulerAngles({0.0f, 0.0f, turn});
        onClick(b);
        return b;
    };
    garage.leftArrow = &arrow("leftArrow", {0.0f, 0.5f}, 470, 90.0f);
    garage.rightArrow = &arrow("rightArrow", {1.0f, 0.5f}, -40, -90.0f);

    for (int i = 0; i < kSubmarineModels; ++i) {
        GameObject& card = details(world, canvas, i);
        card.setActive(false);
        garage.tankDetails.emplace_back(&card);
    }

    // The price of a boat for sale over the buy button, with the coin beside it.
    const ui::Place tag = ui::at({1.0f, 0.0f}, {300, 70}, {-40, 140});
    for (int i = 0; i < kSubmarineModels; ++i) {
        GameObject& price = ui::image(world, canvas, "TankPrice" + std::to_string(i), tag, kPanel).gameObject();
        ui::label(world, price, "Price", std::to_string(content::submarineGaragePrice(i)), ui::at({1.0f, 0.5f}, {200, 60}, {-20, 0}), 40,
                  engine::TextAnchor::MiddleRight, kGold);
        price.setActive(false);
        garage.tankPrice.emplace_back(&price);
    }
    auto& coin = ui::image(world, canvas, "CoinObj", ui::at({1.0f, 0.0f}, {46, 46}, {-274, 152}), kGold);
    coin.sprite = icons::coin();
    coin.raycastTarget = false;
    garage.CoinObj = &coin.gameObject();

    auto& buy = ui::button(world, canvas, "buyBtn", "BUY", ui::at({1.0f, 0.0f}, {300, 96}, {-40, 30}), kBuy);
    onClick(buy);
    garage.buyBtn = &buy;
    auto& play = ui::button(world, canvas, "playBtn", "PLAY", ui::at({1.0f, 0.0f}, {300, 96}, {-40, 30}), kPlay);
    onClick(play);
    garage.playBtn = &play;

    garage.lockTexture = &lock(world, canvas);
    rewards(world, canvas, garage);
    garage.NEC = &notEnoughCoins(world, canvas);
}

}  // namespace

void registerGarageScene(engine::Engine& engine) {
    engine.templates().add(kSparkle, sparkle);
    engine.registerScene(SceneNames::Scene::TrainSelection, build);
}

}  // namespace content
