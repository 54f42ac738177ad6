#include "content/levels/LevelScenes.h"

#include <algorithm>
#include <cmath>

#include "content/common/Icons.h"
#include "content/common/Shapes.h"
#include "content/common/UiKit.h"
#include "content/levels/LevelTable.h"
#include "content/levels/StraitLayout.h"
#include "content/levels/SubmarineModels.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SmoothFollow.h"
#include "engine/runtime/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Throttle.h"
#include "game/player/InputAxisScrollbar.h"
#include "game/player/SubmarineMovement.h"
#include "game/core/GameEnums.h"
#include "game/core/GameManager.h"
#include "game/core/GameManger.h"
#include "game/services/SoundManager.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::World;

const Color kPageColor(0.02f, 0.08f, 0.14f, 0.88f);
const Color kWater(0.12f, 0.38f, 0.52f, 0.55f);
const Color kDeepWater(0.03f, 0.16f, 0.24f, 1.0f);

std::shared_ptr<const engine::AudioClip> clip(const char* name) {
    auto* audio = engine::Engine::current().module<engine::AudioSystem>();
    return audio ? audio->clips().get(name) : nullptr;
}

engine::AudioSource& source(World& world, GameObject& parent, const char* name, const char* clipName, bool loop = false,
                            float volume = 1.0f) {
    auto& s = world.createObject(name, &parent.transform()).addComponent<engine::AudioSource>();
    s.setClip(clip(clipName));
    s.setLoop(loop);
    s.setVolume(volume);
    return s;
}

SoundManager& buildSoundManager(World& world, GameObject& musicHolder) {
    GameObject& root = world.createObject("SoundManager");
    auto& sound = root.addComponent<SoundManager>();
    sound.Bg = {clip("music_menu"), clip("music_level"), clip("music_garage")};
    // The level's own music lives under the music holder, which the pause page switches off.
    auto& music = source(world, musicHolder, "LevelMusic", "music_level", true, 0.5f);
    music.setPlayOnAwake(true);
    sound.BackGroundSource = &music;
    sound.LevelWinSource = &source(world, root, "LevelWinSource", "win");
    sound.LevelFailedSource = &source(world, root, "LevelFailedSource", "fail");
    sound.AirForceSource = &source(world, root, "AirForceSource", "airstrike");
    sound.BlastSoundSource = &source(world, root, "BlastSoundSource", "blast");
    sound.MachinGunSource = &source(world, root, "MachinGunSource", "machinegun", true, 0.7f);
    sound.ButtonClickSource = &source(world, root, "ButtonClickSource", "click");
    sound.TimmerSource = &source(world, root, "TimmerSource", "tick");
    sound.ImpactSource = &source(world, root, "ImpactSource", "impact");
    sound.dubkiSound = &source(world, root, "dubkiSound", "dive");
    sound.BubblesParticleSound = &source(world, root, "BubblesParticleSound", "bubbles");
    sound.SoundOnImg = icons::soundOn();
    sound.SoundOffImg = icons::soundOff();
    return sound;
}

// Rolling dunes and a few ridges, well below the surface.
std::shared_ptr<engine::Mesh> seabed(float size) {
    const int n = 65;
    std::vector<float> heights;
    heights.reserve(n * n);
    for (int k = 0; k < n; ++k) {
        for (int i = 0; i < n; ++i) {
            float x = static_cast<float>(i) / (n - 1) * 6.2832f;
            float z = static_cast<float>(k) / (n - 1) * 6.2832f;
            heights.push_back(1.5f * std::sin(x * 2.0f) * std::cos(z * 3.0f) + 0.8f * std::sin(x * 7.0f + z * 5.0f));
        }
    }
    return engine::MeshGenerator::heightField(heights, n, n, size, size);
}

void buildWorld(World& world) {
    engine::RenderSettings& look = engine::Engine::current().require<engine::RenderSystem>().settings();
    look.fog = true;  // the boat starts under the surface
    look.fogColor = kDeepWater;
    look.fogMode = engine::FogMode::ExponentialSquared;
    look.fogDensity = 0.012f;
    look.ambientLight = Color(0.25f, 0.32f, 0.38f);

    GameObject& sun = world.createObject("Sun");
    sun.transform().setEulerAngles({55.0f, -20.0f, 0.0f});
    auto& light = sun.addComponent<engine::Light>();
    light.intensity = 0.85f;
    light.color = Color(0.95f, 0.97f, 1.0f);

    GameObject& terrain = world.createObject("Terrain");
    // The grid starts at its corner; centre it under the level.
    shape(world, "Seabed", terrain.transform(), seabed(600.0f), Color(0.55f, 0.50f, 0.36f), {-300.0f, 2.0f, -300.0f});
    // A thin slab rather than a plane, so it reads from above and below.
    auto& water = shape(world, "WaterSurface", terrain.transform(), engine::MeshGenerator::box({600.0f, 0.05f, 600.0f}),
                        kWater, {0, kSurfaceHeight, 0});
    water.getComponent<engine::MeshRenderer>()->sharedMaterial()->setBlendMode(engine::BlendMode::Transparent);
    water.getComponent<engine::MeshRenderer>()->sharedMaterial()->setReceivesFog(false);
}

struct Hud {
    GameObject* canvas = nullptr;
    engine::Text* timer = nullptr;
    engine::Image* health = nullptr;
    GameObject* pausePage = nullptr;
    GameObject* completePage = nullptr;
    GameObject* failedPage = nullptr;
    GameObject* bino = nullptr;
};

GameObject& resultPage(World& world, GameObject& canvas, const char* name, const char* title, Color titleColor,
                       GameManger& level, bool withNext) {
    GameObject& page = ui::panel(world, canvas, name, kPageColor);
    ui::label(world, page, std::string(name) + "Title", title, ui::at({0.5f, 0.5f}, {900, 110}, {0, 170}), 72,
              engine::TextAnchor::MiddleCenter, titleColor);
    float x = withNext ? -260.0f : -130.0f;
    if (withNext) {
        // Triple the level's coins (and visit the studio's store page).
        ui::button(world, page, "TripleCoinsButton", "3x Coins", ui::at({0.5f, 0.5f}, {300, 80}, {0, 20}), level,
                   "Get3xCoins", Color(0.75f, 0.55f, 0.1f, 0.95f));
        ui::button(world, page, "NextButton", "Next", ui::at({0.5f, 0.5f}, {220, 80}, {x, -120}), level, "startNextLevel");
        x += 260.0f;
    }
    ui::button(world, page, "RestartButton", "Restart", ui::at({0.5f, 0.5f}, {220, 80}, {x, -120}), level, "restartLevel");
    ui::button(world, page, "HomeButton", "Home", ui::at({0.5f, 0.5f}, {220, 80}, {x + 260.0f, -120}), level, "homePage");
    page.setActive(false);
    return page;
}

Hud buildHud(World& world, GameManger& level, SoundManager& sound) {
    Hud hud;
    GameObject& canvas = ui::canvas(world, "HUD");
    hud.canvas = &canvas;
    hud.timer = &ui::label(world, canvas, "TimerText", "00 : 00", ui::at({0.5f, 1.0f}, {260, 70}, {0, -12}), 44);
    engine::Image& healthBack =
        ui::image(world, canvas, "HealthBarBack", ui::at({0.0f, 1.0f}, {320, 28}, {24, -24}), Color(0.1f, 0.1f, 0.1f, 0.7f));
    hud.health = &ui::image(world, healthBack.gameObject(), "PlayerHealthBar", ui::at({0.0f, 0.5f}, {312, 20}, {4, 0}),
                            Color(0.2f, 0.85f, 0.35f, 1.0f));
    hud.health->type = engine::ImageType::Filled;
    hud.health->fillMethod = engine::FillMethod::Horizontal;
    ui::button(world, canvas, "PauseButton", "II", ui::at({1.0f, 1.0f}, {80, 80}, {-20, -16}), level, "showPausePage");
    ui::button(world, canvas, "BinocularButton", "Bino", ui::at({1.0f, 1.0f}, {110, 70}, {-120, -20}), level,
               "BinoCularOnClick");

    // The binocular overlay: a dark frame with a bridge between the two lenses.
    GameObject& bino = ui::panel(world, canvas, "Bino", Color(0, 0, 0, 0));
    ui::image(world, bino, "BinoTop", ui::at({0.5f, 1.0f}, {1280, 120}), Color(0, 0, 0, 0.92f));
    ui::image(world, bino, "BinoBottom", ui::at({0.5f, 0.0f}, {1280, 120}), Color(0, 0, 0, 0.92f));
    ui::image(world, bino, "BinoLeft", ui::at({0.0f, 0.5f}, {160, 800}), Color(0, 0, 0, 0.92f));
    ui::image(world, bino, "BinoRight", ui::at({1.0f, 0.5f}, {160, 800}), Color(0, 0, 0, 0.92f));
    ui::image(world, bino, "BinoBridge", ui::at({0.5f, 0.5f}, {40, 800}), Color(0, 0, 0, 0.92f));
    bino.setActive(false);
    hud.bino = &bino;

    GameObject& pages = ui::canvas(world, "Pages", 10);
    GameObject& pause = ui::panel(world, pages, "PausePage", kPageColor);
    ui::label(world, pause, "PauseTitle", "Paused", ui::at({0.5f, 0.5f}, {600, 110}, {0, 170}), 72);
    ui::button(world, pause, "ResumeButton", "Resume", ui::at({0.5f, 0.5f}, {220, 80}, {-260, -120}), level,
               "resumeLevel");
    ui::button(world, pause, "PauseRestartButton", "Restart", ui::at({0.5f, 0.5f}, {220, 80}, {0, -120}), level,
               "restartLevel");
    ui::button(world, pause, "PauseHomeButton", "Home", ui::at({0.5f, 0.5f}, {220, 80}, {260, -120}), level, "homePage");
    auto& soundButton = ui::button(world, pause, "SoundButton", "", ui::at({0.5f, 0.5f}, {90, 90}, {0, -250}), sound,
                                   "SoundBtnClick", engine::Color(1, 1, 1, 1));
    sound.SoundBtn = &soundButton.gameObject();
    pause.setActive(false);
    hud.pausePage = &pause;
    hud.completePage =
        &resultPage(world, pages, "LevelCompletePage", "Level Complete", Color(1.0f, 0.85f, 0.3f), level, true);
    hud.failedPage = &resultPage(world, pages, "LevelFailedPage", "Level Failed", Color(1.0f, 0.35f, 0.3f), level, false);
    return hud;
}

constexpr const char* kBubblesTemplate = "DiveBubbles";

void registerEffects(engine::Engine& e) {
    if (e.templates().has(kBubblesTemplate)) return;
    e.templates().add(kBubblesTemplate, [](GameObject& root) {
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

// A submarine that handles like one: heavy in the water, slow to turn, always upright.
void makeSubmarineBody(GameObject& sub, int index) {
    auto& body = sub.addComponent<engine::RigidBody>();
    body.setMass(1.0f);
    body.setDrag(1.2f);
    body.setAngularDrag(4.0f);
    body.setUseGravity(false);
    body.setConstraints(engine::RigidBodyConstraints::FreezeRotationX | engine::RigidBodyConstraints::FreezeRotationZ);
    body.setInterpolation(engine::RigidBodyInterpolation::Interpolate);
    sub.addComponent<engine::BoxCollider>(submarineHullSize(index));
    sub.addComponent<SubmarineMovement>();
}

// The joystick at the bottom left and the throttle slider at the bottom right.
void buildControls(World& world, GameObject& canvas, const std::vector<GameObject*>& submarines) {
    GameObject& stick = ui::image(world, canvas, "Joystick", ui::at({0.0f, 0.0f}, {240, 240}, {40, 40}),
                                  Color(1, 1, 1, 0.18f))
                            .gameObject();
    auto& knob = ui::image(world, stick, "JoystickHandle", ui::at({0.5f, 0.5f}, {100, 100}), Color(1, 1, 1, 0.55f));
    knob.raycastTarget = false;
    stick.addComponent<engine::Joystick>().handle = knob.gameObject().getComponent<engine::RectTransform>();

    GameObject& bar = ui::image(world, canvas, "ThrottleSlider", ui::at({1.0f, 0.0f}, {90, 300}, {-50, 40}),
                                Color(1, 1, 1, 0.18f))
                          .gameObject();
    auto& grip = ui::image(world, bar, "ThrottleHandle", ui::at({0.5f, 0.5f}, {90, 60}), Color(0.95f, 0.75f, 0.2f, 0.9f));
    grip.raycastTarget = false;
    auto& scrollbar = bar.addComponent<engine::Scrollbar>();
    scrollbar.direction = engine::WidgetDirection::BottomToTop;
    scrollbar.handleRect = grip.gameObject().getComponent<engine::RectTransform>();
    scrollbar.setValueWithoutNotify(0.5f);
    bar.addComponent<engine::Throttle>();
    auto& axis = bar.addComponent<InputAxisScrollbar>();
    axis.handle = &scrollbar;
    axis.bubblesParticles = kBubblesTemplate;
    engine::Ref<engine::GameObject>* slots[] = {&axis.submarine1, &axis.submarine2, &axis.submarine3, &axis.submarine4,
                                                &axis.submarine5, &axis.submarine6, &axis.submarine7};
    for (size_t i = 0; i < submarines.size() && i < 7; ++i) *slots[i] = submarines[i];
    scrollbar.onValueChanged.addCall(axis, "HandleInput");
    auto& dots = ui::image(world, canvas, "BubblesDots", ui::at({1.0f, 0.0f}, {60, 60}, {-65, 350}),
                           Color(0.8f, 0.95f, 1.0f, 0.8f));
    dots.gameObject().setActive(false);
    axis.bubblesDotsImg = &dots.gameObject();
}

void buildLevel(engine::Engine& e, const LevelEntry& entry) {
    registerEffects(e);
    World& world = e.world();
    world.createObject("GameManager").addComponent<GameManager>();
    GameObject& musics = world.createObject("AllMusics");
    SoundManager& sound = buildSoundManager(world, musics);
    buildWorld(world);
    StraitLayout::build(world);

    GameObject& controller = world.createObject("GameManger");
    auto& level = controller.addComponent<GameManger>();
    level.LevelTime = entry.timeLimit;

    // Every submarine of the garage waits here; the controller wakes the chosen one.
    const glm::vec3 spawn = StraitLayout::kSpawn;
    int chosen = std::clamp(GameEnums::i_CurrentTrainSelected, 0, kSubmarineModels - 1);
    GameObject* player = nullptr;
    std::vector<GameObject*> submarines;
    for (int i = 0; i < kSubmarineModels; ++i) {
        GameObject& sub = world.createObject("Submarine" + std::to_string(i + 1));
        sub.setTag("Player");
        sub.transform().setPosition(spawn);
        buildSubmarineModel(world, sub, i);
        makeSubmarineBody(sub, i);
        sub.setActive(false);
        level.tankList[static_cast<size_t>(i)] = &sub;
        submarines.push_back(&sub);
        if (i == chosen) player = &sub;
    }

    GameObject& cameraObject = world.createObject("Main Camera");
    cameraObject.setTag(engine::Camera::kMainCameraTag);
    cameraObject.transform().setPosition(spawn + glm::vec3(0, 4, -12));
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.backgroundColor = kDeepWater;
    camera.fieldOfView = 60.0f;
    cameraObject.addComponent<engine::AudioListener>();
    auto& follow = cameraObject.addComponent<engine::SmoothFollow>();
    follow.target = player;
    follow.distance = 12.0f;
    follow.height = 4.0f;

    GameObject& binoCamera = world.createObject("BinocularCamera", &cameraObject.transform());
    binoCamera.setTag("BinocularCamera");
    auto& zoom = binoCamera.addComponent<engine::Camera>();
    zoom.fieldOfView = 15.0f;
    zoom.depth = 1.0f;
    zoom.clearFlags = engine::ClearFlags::DepthOnly;

    GameObject& enemies = world.createObject("EnemyGroup");
    enemies.setActive(false);

    Hud hud = buildHud(world, level, sound);
    buildControls(world, *hud.canvas, submarines);
    for (GameObject* sub : submarines) {
        auto* movement = sub->getComponent<SubmarineMovement>();
        movement->Bino = hud.bino;
        movement->BinoCamActive = &binoCamera;
    }
    level.timmerText = hud.timer;
    level.playerHealthBar = hud.health;
    level.pausePage = hud.pausePage;
    level.levelCompletePage = hud.completePage;
    level.levelFailedPage = hud.failedPage;
    level.Bino = hud.bino;
    level.allMusicsStagepieces = &musics;
    level.enemyGroupStagepiece = &enemies;
    level.cam2 = &cameraObject;
}

}  // namespace

std::string levelSceneName(int level) { return "Level" + std::to_string(level); }

void registerLevelScenes(engine::Engine& engine) {
    for (const LevelEntry& entry : LevelTable::shipped().levels()) {
        engine.registerScene(levelSceneName(entry.level), [entry](engine::Engine& e) { buildLevel(e, entry); });
    }
}

}  // namespace content
