#include "content/common/Icons.h"
#include "content/common/UiKit.h"
#include "content/templates/LevelTemplates.h"
#include "content/blocks/SeaEnvironment.h"
#include "content/common/Shapes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/AboveGui.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Throttle.h"
#include "engine/ui/WidthFromHeight.h"
#include "game/core/SceneNames.h"
#include "game/effects/FadeEffectHandler.h"
#include "game/effects/ScaleEffectHandler.h"
#include "game/enemies/EnemyBarModeSwitch.h"
#include "game/hud/BinnacleScript.h"
#include "game/hud/CameraMove.h"
#include "game/hud/CoinCounter.h"
#include "game/hud/CrossHair.h"
#include "game/hud/DepthSpeedReadout.h"
#include "game/hud/ThrottleCaptions.h"
#include "game/hud/MiniMapHandler.h"
#include "game/hud/Radar.h"
#include "game/screens/LC_Script.h"
#include "game/screens/LF_Script.h"
#include "game/screens/PageCover.h"
#include "game/screens/SliderView.h"
#include "game/screens/StarGrade.h"
#include "game/player/InputAxisScrollbar.h"
#include "game/player/SmallGunModeSwitch.h"
#include "game/player/SmallGunTrigger.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;

const Color kPageColor = ui::look::kNavy;
// Metres the sonar and the chart reach round the submarine.
constexpr float kSonarRange = 80.0f;
// The chart's radius, in canvas units.
constexpr float kChartRadius = 78.0f;

// A round weapon button: its picture over a small caption, the caption
// naming it for a player who has not learnt the pictures yet.
engine::Button& weaponButton(engine::World& world, GameObject& canvas, const std::string& name, const char* caption,
                             std::shared_ptr<engine::Sprite> picture, const ui::Place& place, Color color) {
    auto& button = ui::button(world, canvas, name, "", place, color);
    button.gameObject().getComponent<engine::Image>()->sprite = icons::disc();
    const float side = place.size.x;
    ui::icon(world, button.gameObject(), name + "Icon", std::move(picture),
             ui::at({0.5f, 0.5f}, {side * 0.5f, side * 0.5f}, {0, side * 0.09f}));
    ui::label(world, button.gameObject(), name + "Label", caption, ui::at({0.5f, 0.0f}, {side, side * 0.22f}, {0, side * 0.1f}),
              side * 0.16f);
    return button;
}

// A round control with a ring round it that fills as it recharges, and a
// key that works it (the gamepad's buttons stand for keys too).
engine::Button& ringButton(engine::World& world, GameObject& canvas, const std::string& name, const char* caption,
                           std::shared_ptr<engine::Sprite> picture, const char* ringName, glm::vec2 offset,
                           const char* key) {
    auto& button = weaponButton(world, canvas, name, caption, std::move(picture),
                                ui::at({1.0f, 0.0f}, {130, 130}, offset), Color(0.55f, 0.12f, 0.1f, 0.9f));
    auto& ring = ui::image(world, button.gameObject(), ringName, ui::at({0.5f, 0.5f}, {160, 160}),
                           Color(1.0f, 0.85f, 0.3f, 0.95f));
    ring.sprite = icons::ring();
    ring.type = engine::ImageType::Filled;
    ring.fillMethod = engine::FillMethod::Radial360;
    ring.fillOrigin = 2;  // from the top, clockwise
    ring.setFillAmount(1.0f);
    ring.raycastTarget = false;
    button.gameObject().addComponent<engine::KeyShortcut>().key = key;
    return button;
}

// The weapons: the main gun with its reload ring and rounds left (Space), the
// air strike with its recharge ring (Return), and the turret's turn buttons
// (Z and X, held).
void combatControls(engine::World& world, GameObject& canvas) {
    auto& fire =
        ringButton(world, canvas, "FireButton", "FIRE", icons::shell(), SceneNames::Object::FireRing, {-200, 70}, "Space");
    // Under the reload ring, and under the tutorial's wider gold ring too.
    ui::label(world, fire.gameObject(), "RoundsText", "", ui::at({0.5f, 0.0f}, {140, 30}, {0, -54}), 26);
    ringButton(world, canvas, "AirForceButton", "AIR", icons::airStrike(), SceneNames::Object::AirForceRing, {-200, 250},
               "Return");
    auto turn = [&](const char* name, const char* caption, float x, const char* key) {
        auto& b = ui::button(world, canvas, name, caption, ui::at({0.5f, 0.0f}, {110, 90}, {x, 40}));
        b.gameObject().addComponent<engine::KeyShortcut>().key = key;
    };
    turn("TurnLeftButton", "<", -70.0f, "Z");
    turn("TurnRightButton", ">", 70.0f, "X");

    // The machine gun fires while held (or on a tap, by the player's choice),
    // with Left Ctrl or a gamepad's bottom face button; the missile button
    // (Tab, or a gamepad's back button) fires from the two tubes in turn.
    auto& gun = weaponButton(world, canvas, "MachineGunButton", "MG", icons::machineGun(),
                             ui::at({1.0f, 0.0f}, {110, 110}, {-360, 80}), Color(0.35f, 0.3f, 0.12f, 0.9f));
    gun.gameObject().addComponent<engine::KeyShortcut>().key = "LeftControl";
    gun.gameObject().addComponent<SmallGunTrigger>();
    auto& missile = weaponButton(world, canvas, "MissileButton", "MSL", icons::missile(),
                                 ui::at({1.0f, 0.0f}, {110, 110}, {-360, 250}), Color(0.2f, 0.3f, 0.4f, 0.9f));
    missile.gameObject().addComponent<engine::KeyShortcut>().key = "Tab";
    // The missiles left, when the level limits them.
    ui::label(world, missile.gameObject(), "MissilesText", "", ui::at({0.5f, 0.0f}, {140, 30}, {0, -44}), 26);
}

// The open water behind every control: pressing on it lets a swipe swing the
// follow camera round the submarine; the level file binds it to the camera.
void swipeArea(engine::World& world, GameObject& canvas) {
    GameObject& area = ui::panel(world, canvas, "SwipeArea", Color(0, 0, 0, 0));
    area.addComponent<engine::Image>().color = Color(0, 0, 0, 0);  // invisible, but it takes the presses
    area.addComponent<engine::Button>();
    // The first thing on the HUD, and the GUI pass draws before it: the
    // sights' lines and the enemies' health bars stay under every control
    // and readout, however they ride over the view.
    area.addComponent<engine::AboveGui>();
}

// The binocular overlay, under every control so the HUD stays readable: a
// round lens as tall as the screen allows, kept round on any screen shape,
// and the dark body of the tube out to the screen's edges.
void binocularOverlay(engine::World& world, GameObject& canvas) {
    GameObject& bino = ui::panel(world, canvas, "Bino", Color(0, 0, 0, 0));
    auto& lens = ui::image(world, bino, "BinoLens", ui::at({0.5f, 0.5f}, {0, 0}), Color(1, 1, 1, 1));
    lens.sprite = icons::lens();
    lens.raycastTarget = false;
    auto* lensRect = lens.gameObject().getComponent<engine::RectTransform>();
    lensRect->setAnchors({0.5f, 0.02f}, {0.5f, 0.98f});
    lens.gameObject().addComponent<engine::WidthFromHeight>().widthPerHeight = 1.0f;
    const Color tube(0.01f, 0.02f, 0.03f, 0.97f);
    // Each side piece starts at the lens's edge and runs far past the screen's.
    auto side = [&](const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 size) {
        auto& piece = ui::image(world, lens.gameObject(), name, ui::at({0.5f, 0.5f}, size), tube);
        piece.raycastTarget = false;
        auto* rt = piece.gameObject().getComponent<engine::RectTransform>();
        rt->setAnchors(anchorMin, anchorMax);
        rt->setPivot(pivot);
        rt->setAnchoredPosition({0, 0});
    };
    side("BinoLeft", {0, 0}, {0, 1}, {1, 0.5f}, {8000, 0});
    side("BinoRight", {1, 0}, {1, 1}, {0, 0.5f}, {8000, 0});
    side("BinoTop", {0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {20000, 4000});
    side("BinoBottom", {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {20000, 4000});
    // The zoom: a gold slider at the left, clear of the controls, wide open at the top.
    GameObject& track = ui::image(world, bino, "ZoomSlider", ui::at({0.0f, 0.5f}, {44, 300}, {330, 30}),
                                  Color(0.02f, 0.08f, 0.14f, 0.85f))
                            .gameObject();
    track.getComponent<engine::Image>()->cornerRadius = 22.0f;
    auto& knob = ui::image(world, track, "ZoomHandle", ui::at({0.5f, 0.5f}, {60, 40}), Color(1.0f, 0.82f, 0.3f, 0.95f));
    knob.cornerRadius = ui::look::kPlateCorner;
    knob.raycastTarget = false;
    auto& zoom = track.addComponent<engine::Slider>();
    zoom.direction = engine::WidgetDirection::BottomToTop;
    zoom.handleRect = knob.gameObject().getComponent<engine::RectTransform>();
    ui::label(world, track, "ZoomLabel", "ZOOM", ui::at({0.5f, 1.0f}, {120, 36}, {0, 40}), 24,
              engine::TextAnchor::MiddleCenter, Color(1.0f, 0.82f, 0.3f, 1.0f))
        .raycastTarget = false;
    // The level file gives it the binocular camera.
    bino.addComponent<SliderView>().slider = &zoom;
    bino.setActive(false);
}

const Color kRadarGreen(0.35f, 1.0f, 0.55f, 1.0f);

// The sonar at the top left: the chart camera's picture of the water round
// the submarine, heading up, with a marker for every ship and tower in range
// (pinned to the rim a little beyond it), a north needle, and the own boat
// at the centre. Tapping it (or R) sends a ping: a blip drops where each
// enemy is at that moment, and blips beyond the ping's circle show as marks
// on its edge.
void sonar(engine::World& world, GameObject& canvas) {
    auto& screen = ui::image(world, canvas, "Radar", ui::at({0.0f, 1.0f}, {230, 230}, {24, -70}),
                             Color(0.02f, 0.12f, 0.08f, 0.85f));
    screen.sprite = icons::disc();
    GameObject& radar = screen.gameObject();
    auto& overlay = radar.addComponent<BinnacleScript>();
    overlay.radarRadius = kSonarRange;
    overlay.markerCompassing = true;

    // The chart camera looks straight down into its own picture; the radar
    // keeps it over the submarine at a fixed world height of 10 m, below the
    // boats and the surface of our seas, so its clip planes reach 80 m above
    // it as well as below.
    GameObject& eye = world.createObject("MiniMapCamera", &radar.transform());
    auto& chartCamera = eye.addComponent<engine::Camera>();
    chartCamera.projection = engine::Projection::Orthographic;
    chartCamera.orthographicSize = kSonarRange;
    chartCamera.nearClip = -80.0f;
    chartCamera.farClip = 80.0f;
    chartCamera.depth = -10.0f;
    chartCamera.backgroundColor = Color(0.02f, 0.1f, 0.09f, 1.0f);
    // The chart shows the lie of the land and the ping's blips; ships and
    // towers are the sonar's own markers.
    chartCamera.cullingMask = engine::Layers::mask({SceneNames::Layer::Terrain, SceneNames::Layer::RadarLayer});
    overlay.miniMapCamera = &chartCamera;
    // Its picture fills the sonar's screen, cut round.
    chartCamera.targetTexture = engine::Texture::renderTarget("SonarPicture", 256, 256);
    auto& picture = ui::image(world, radar, "RadarPicture", ui::at({0.5f, 0.5f}, {214, 214}), Color(0.5f, 0.8f, 0.6f, 0.9f));
    picture.sprite = engine::Sprite::fromTexture(chartCamera.targetTexture);
    picture.round = true;
    picture.raycastTarget = false;
    auto& ping = eye.addComponent<Radar>();
    ping.radarMoldpiece = "SonarBlip";
    ping.switchDistance = kSonarRange * 0.9f;
    ping.trackedTags = std::string(SceneNames::Tag::Enemy) + "," + SceneNames::Tag::StandingEnemy;
    ping.helpTransform = &world.createObject("PingPivot", &eye.transform());

    auto& rings = ui::image(world, radar, "RadarRings", ui::at({0.5f, 0.5f}, {230, 230}), kRadarGreen * Color(1, 1, 1, 0.5f));
    rings.sprite = icons::ring();
    rings.raycastTarget = false;
    auto& inner = ui::image(world, radar, "RadarInnerRing", ui::at({0.5f, 0.5f}, {120, 120}), kRadarGreen * Color(1, 1, 1, 0.25f));
    inner.sprite = icons::ring();
    inner.raycastTarget = false;

    // North: a letter riding a needle that turns as the boat turns.
    GameObject& needle = ui::panel(world, radar, "NorthNeedle", Color(0, 0, 0, 0));
    ui::label(world, needle, "NorthLetter", "N", ui::at({0.5f, 1.0f}, {40, 34}, {0, -4}), 24,
              engine::TextAnchor::MiddleCenter, kRadarGreen)
        .raycastTarget = false;
    overlay.compassingObjects.emplace_back(&needle);

    ui::panel(world, radar, SceneNames::Object::RadarLayer, Color(0, 0, 0, 0));  // the markers' parent
    auto& marker = ui::image(world, radar, "EnemyMarker", ui::at({0.5f, 0.5f}, {16, 16}), Color(1.0f, 0.3f, 0.2f, 1.0f));
    marker.sprite = icons::disc();
    marker.raycastTarget = false;
    marker.gameObject().setActive(false);  // the picture each tracked object's marker copies
    overlay.defaulMarkerImage = &marker;
    auto& own = ui::image(world, radar, "OwnBoat", ui::at({0.5f, 0.5f}, {18, 22}), kRadarGreen);
    own.sprite = icons::arrow();
    own.raycastTarget = false;

    auto& button = radar.addComponent<engine::Button>();
    button.onClick.addCall(ping, "CreateRadarObjects");
    radar.addComponent<engine::KeyShortcut>().key = "R";
}

// The chart at the top right: north up, a dot for every enemy within range
// and the own boat's arrow turned to its heading.
void chart(engine::World& world, GameObject& canvas) {
    auto& back = ui::image(world, canvas, "Chart", ui::at({1.0f, 1.0f}, {170, 170}, {-20, -110}),
                           Color(0.03f, 0.08f, 0.14f, 0.8f));
    back.sprite = icons::disc();
    back.raycastTarget = false;
    auto& rim = ui::image(world, back.gameObject(), "ChartRim", ui::at({0.5f, 0.5f}, {170, 170}), Color(0.7f, 0.85f, 1.0f, 0.6f));
    rim.sprite = icons::ring();
    rim.raycastTarget = false;
    ui::label(world, back.gameObject(), "ChartNorth", "N", ui::at({0.5f, 1.0f}, {30, 26}, {0, -10}), 18,
              engine::TextAnchor::MiddleCenter, Color(0.7f, 0.85f, 1.0f, 0.9f))
        .raycastTarget = false;
    // The map's own unit is its radius: indicators sit at their offset over the range.
    GameObject& base = world.createObject("MapBase", &back.gameObject().transform());
    base.setLayer(engine::Layers::kUi);
    base.addComponent<engine::RectTransform>(glm::vec2(2.0f, 2.0f));
    base.transform().setLocalScale(glm::vec3(kChartRadius));
    auto& own = ui::image(world, base, "ChartOwnBoat", ui::at({0.5f, 0.5f}, {0.16f, 0.2f}), Color(1, 1, 1, 1));
    own.sprite = icons::arrow();
    own.raycastTarget = false;
    auto& map = back.gameObject().addComponent<MiniMapHandler>();
    map.mf_MiniMapDistance = kSonarRange;
    map.mg_MapBase = &base;
    map.mg_PlayerIndicator = &own.gameObject();
    map.mg_EnemyIndicator = "ChartEnemyMark";
    map.enemyTags = std::string(SceneNames::Tag::Enemy) + "," + SceneNames::Tag::StandingEnemy;
}

// An enemy's dot on the chart. It joins the map keeping its size on the
// screen, so it is sized in canvas units, not in the map's.
void chartEnemyMark(GameObject& root) {
    root.setLayer(engine::Layers::kUi);
    root.addComponent<engine::RectTransform>(glm::vec2(12.0f, 12.0f));
    auto& dot = root.addComponent<engine::Image>();
    dot.sprite = icons::disc();
    dot.color = Color(1.0f, 0.35f, 0.25f, 1.0f);
    dot.raycastTarget = false;
}

// A ping's blip, seen only by the chart camera: a bright disc on the water.
void sonarBlip(GameObject& root) {
    auto& disc = shape(root.world(), "Blip", root.transform(), engine::MeshGenerator::cylinder(4.0f, 0.2f, 16),
                       Color(0.4f, 1.0f, 0.6f, 1.0f), {0, 0, 0});
    disc.getComponent<engine::MeshRenderer>()->sharedMaterial()->setUnlit(true);
    const int layer = engine::Layers::nameToLayer(SceneNames::Layer::RadarLayer);
    if (layer >= 0) {
        root.setLayer(layer);
        disc.setLayer(layer);
    }
}

// The camera that shows the winning submarine behind the level-complete
// page: a finger or the mouse turns it round the boat, a pinch or the wheel
// brings it nearer. It draws over the follow camera's view.
void victoryCamera(engine::World& world, GameObject& holder) {
    GameObject& eye = world.createObject("VictoryCamera", &holder.transform());
    auto& camera = eye.addComponent<engine::Camera>();
    camera.depth = 2.0f;
    camera.backgroundColor = Color(0.03f, 0.16f, 0.24f, 1.0f);
    camera.cullingMask &= ~engine::Layers::mask({SceneNames::Layer::RadarLayer, SceneNames::Layer::Invisible});
    auto& orbit = eye.addComponent<CameraMove>();
    orbit.targetTag = SceneNames::Tag::Player;
    orbit.canDrag = true;
    orbit.minDistance = 14.0f;
    orbit.maxDistance = 40.0f;
    orbit.distance = 30.0f;
    orbit.pinchSpeed = 1.0f;
    orbit.yOffset = 1.0f;
    orbit.yMinLimit = 5;
    orbit.yMaxLimit = 70;
}

// A small rounded plate behind a HUD readout, dark enough that the water
// behind never washes its figures out; presses go through it.
engine::Image& readoutPlate(engine::World& world, GameObject& canvas, const char* name, const ui::Place& place) {
    auto& plate = ui::image(world, canvas, name, place, ui::look::kPlate);
    plate.cornerRadius = ui::look::kPlateCorner;
    plate.raycastTarget = false;
    return plate;
}

// The coins at the top, right of the countdown: the balance brought in plus
// what the level has earned so far.
void coinCounter(engine::World& world, GameObject& canvas) {
    auto& plate = readoutPlate(world, canvas, "CoinPlate", ui::at({0.5f, 1.0f}, {170, 48}, {215, -23}));
    ui::icon(world, plate.gameObject(), "CoinIcon", icons::coin(), ui::at({0.0f, 0.5f}, {36, 36}, {8, 0}), ui::look::kGold);
    auto& text = ui::label(world, plate.gameObject(), "CoinText", "0", ui::at({1.0f, 0.5f}, {118, 44}, {-10, 0}), 30,
                           engine::TextAnchor::MiddleRight, ui::look::kGold);
    plate.gameObject().addComponent<CoinCounter>().label = &text;
}

// The depth, the speed and the hull's wear (rocks, blocks and spikes wear it
// down), on a plate under the sonar. The hull's figure is the one the
// submarine's damage counter writes; it stays on the canvas itself, where the
// level file finds it, laid over the plate's last row.
void depthSpeedGauge(engine::World& world, GameObject& canvas) {
    auto& plate = readoutPlate(world, canvas, "DepthSpeedPlate", ui::at({0.0f, 1.0f}, {230, 92}, {24, -306}));
    GameObject& p = plate.gameObject();
    auto row = [&](const char* caption, const std::string& name, const char* text, int i) -> engine::Text& {
        const float y = -3.0f - 29.0f * static_cast<float>(i);
        ui::label(world, p, name + "Caption", caption, ui::at({0.0f, 1.0f}, {100, 28}, {12, y}), 22,
                  engine::TextAnchor::MiddleLeft, ui::look::kPale);
        return ui::label(world, p, name + "Text", text, ui::at({1.0f, 1.0f}, {120, 28}, {-12, y}), 26,
                         engine::TextAnchor::MiddleRight);
    };
    auto& readout = p.addComponent<DepthSpeedReadout>();
    readout.depthText = &row("DEPTH", "Depth", "-- m", 0);
    readout.speedText = &row("SPEED", "Speed", "-- kn", 1);
    ui::label(world, p, "HullCaption", "HULL", ui::at({0.0f, 1.0f}, {100, 28}, {12, -61}), 22,
              engine::TextAnchor::MiddleLeft, ui::look::kPale);
    ui::label(world, canvas, "HealthText", "100%", ui::at({0.0f, 1.0f}, {120, 28}, {24 + 230 - 12 - 120, -306 - 61}), 26,
              engine::TextAnchor::MiddleRight);
}

// The canvas of a level's controls: countdown, health bar, pause and
// binocular buttons, the binocular overlay, the joystick and the throttle.
// The level file binds the buttons and names the submarines the throttle
// bubbles.
void hud(GameObject& canvasRoot) {
    engine::World& world = canvasRoot.world();
    GameObject& canvas = ui::makeCanvas(canvasRoot);
    swipeArea(world, canvas);
    binocularOverlay(world, canvas);
    sonar(world, canvas);
    chart(world, canvas);
    // The countdown on a plate of its own, so the water behind never washes it out.
    readoutPlate(world, canvas, "TimerPlate", ui::at({0.5f, 1.0f}, {240, 64}, {0, -15}));
    ui::label(world, canvas, "TimerText", "00 : 00", ui::at({0.5f, 1.0f}, {260, 70}, {0, -12}), 44);
    coinCounter(world, canvas);
    depthSpeedGauge(world, canvas);
    engine::Image& healthBack =
        ui::image(world, canvas, "HealthBarBack", ui::at({0.0f, 1.0f}, {320, 28}, {24, -24}), Color(0.1f, 0.1f, 0.1f, 0.7f));
    healthBack.cornerRadius = 6.0f;
    auto& health = ui::image(world, healthBack.gameObject(), "PlayerHealthBar", ui::at({0.0f, 0.5f}, {312, 20}, {4, 0}),
                             Color(0.2f, 0.85f, 0.35f, 1.0f));
    health.type = engine::ImageType::Filled;
    health.fillMethod = engine::FillMethod::Horizontal;
    // The bar that decides the level says what it is; the hull's wear is a
    // figure of its own on a plate under the depth and speed, so an empty bar
    // never stands beside "100%".
    ui::label(world, canvas, "HealthCaption", "HEALTH", ui::at({0.0f, 1.0f}, {110, 32}, {352, -22}), 22,
              engine::TextAnchor::MiddleLeft, ui::look::kPale);
    // The hit flash over the whole screen, in two halves: a sharp red, then a fading one.
    for (auto [name, alpha] : {std::pair{"HitFlashIn", 0.28f}, std::pair{"HitFlashOut", 0.12f}}) {
        auto& flash = ui::image(world, canvas, name, ui::at({0.5f, 0.5f}, {4000, 4000}), Color(0.9f, 0.05f, 0.0f, alpha));
        flash.raycastTarget = false;
        flash.gameObject().setActive(false);
    }
    // Shown when the hull is worn through on the rocks: the way on.
    ui::button(world, canvas, "SunkRestartButton", "Submarine lost - Restart", ui::at({0.5f, 0.5f}, {520, 90}, {0, -40}),
               Color(0.6f, 0.12f, 0.1f, 0.95f))
        .gameObject()
        .setActive(false);
    auto& pauseButton = ui::button(world, canvas, "PauseButton", "", ui::at({1.0f, 1.0f}, {80, 80}, {-20, -16}));
    ui::icon(world, pauseButton.gameObject(), "PauseIcon", icons::pause(), ui::at({0.5f, 0.5f}, {48, 48}));
    auto& binoButton = ui::button(world, canvas, "BinocularButton", "", ui::at({1.0f, 1.0f}, {110, 70}, {-120, -20}));
    ui::icon(world, binoButton.gameObject(), "BinocularIcon", icons::binoculars(), ui::at({0.5f, 0.5f}, {60, 60}));

    // The joystick at the bottom left: a round base with a rim, and a round
    // knob that stops with its edge on the rim.
    auto& base = ui::image(world, canvas, "Joystick", ui::at({0.0f, 0.0f}, {240, 240}, {40, 40}), Color(0.6f, 0.8f, 1.0f, 0.16f));
    base.sprite = icons::disc();
    base.round = true;
    GameObject& stick = base.gameObject();
    auto& rim = ui::image(world, stick, "JoystickRim", ui::at({0.5f, 0.5f}, {240, 240}), Color(0.75f, 0.88f, 1.0f, 0.45f));
    rim.sprite = icons::ring();
    rim.raycastTarget = false;
    auto& knob = ui::image(world, stick, "JoystickHandle", ui::at({0.5f, 0.5f}, {100, 100}), Color(0.9f, 0.95f, 1.0f, 0.7f));
    knob.sprite = icons::disc();
    knob.raycastTarget = false;
    auto& knobRim = ui::image(world, knob.gameObject(), "JoystickHandleRim", ui::at({0.5f, 0.5f}, {100, 100}),
                              Color(ui::look::kGold.r, ui::look::kGold.g, ui::look::kGold.b, 0.9f));
    knobRim.sprite = icons::ring();
    knobRim.raycastTarget = false;
    stick.addComponent<engine::Joystick>().handle = knob.gameObject().getComponent<engine::RectTransform>();

    // The throttle at the bottom right: a rounded track with marks every
    // quarter (the middle one longer: hold the depth), climb at the top and
    // dive at the bottom, and its name above.
    auto& track =
        ui::image(world, canvas, "ThrottleSlider", ui::at({1.0f, 0.0f}, {90, 300}, {-50, 40}), Color(0.6f, 0.8f, 1.0f, 0.16f));
    track.cornerRadius = ui::look::kButtonCorner;
    GameObject& bar = track.gameObject();
    for (int i = 1; i <= 3; ++i) {
        const bool middle = i == 2;
        auto& mark = ui::image(world, bar, "ThrottleMark" + std::to_string(i),
                               ui::at({0.5f, 0.0f}, {middle ? 70.0f : 40.0f, 3}, {0, 300.0f * static_cast<float>(i) / 4.0f - 1.5f}),
                               Color(0.85f, 0.93f, 1.0f, middle ? 0.8f : 0.45f));
        mark.raycastTarget = false;
    }
    ui::label(world, bar, "ThrottleLabel", "THROTTLE", ui::at({0.5f, 1.0f}, {160, 30}, {0, 32}), 22,
              engine::TextAnchor::MiddleCenter, ui::look::kGold);
    auto& grip = ui::image(world, bar, "ThrottleHandle", ui::at({0.5f, 0.5f}, {90, 60}), Color(0.95f, 0.75f, 0.2f, 0.9f));
    grip.cornerRadius = ui::look::kPlateCorner;
    grip.raycastTarget = false;
    // The ends' captions come after the grip, so it never hides them: over it they turn dark.
    auto& up = ui::label(world, bar, "ThrottleUp", "UP", ui::at({0.5f, 1.0f}, {90, 28}, {0, -6}), 20,
                         engine::TextAnchor::MiddleCenter, ui::look::kPale);
    auto& dive = ui::label(world, bar, "ThrottleDive", "DIVE", ui::at({0.5f, 0.0f}, {90, 28}, {0, 6}), 20,
                           engine::TextAnchor::MiddleCenter, ui::look::kPale);
    auto& captions = bar.addComponent<ThrottleCaptions>();
    captions.grip = grip.gameObject().getComponent<engine::RectTransform>();
    captions.captions = {engine::Ref<engine::Text>(&up), engine::Ref<engine::Text>(&dive)};
    captions.onTrack = ui::look::kPale;
    captions.onGrip = Color(ui::look::kNavy.r, ui::look::kNavy.g, ui::look::kNavy.b, 1.0f);
    auto& scrollbar = bar.addComponent<engine::Scrollbar>();
    scrollbar.direction = engine::WidgetDirection::BottomToTop;
    scrollbar.handleRect = grip.gameObject().getComponent<engine::RectTransform>();
    scrollbar.setValueWithoutNotify(0.5f);
    bar.addComponent<engine::Throttle>();
    auto& axis = bar.addComponent<InputAxisScrollbar>();
    axis.handle = &scrollbar;
    axis.bubblesParticles = "DiveBubbles";
    scrollbar.onValueChanged.addCall(axis, "HandleInput");
    combatControls(world, canvas);

    // The sights sit where the main gun's probe points: they open while it
    // points at nothing and close on the ship or tower it names, and the
    // lock-on ring riding on them ("crossHair", which the probe shows and
    // hides) lights up on the target.
    GameObject& sights = world.createObject("Sights", &canvas.transform());
    sights.setLayer(engine::Layers::kUi);
    sights.addComponent<engine::RectTransform>(glm::vec2(0.0f, 0.0f));
    auto& crossHair = sights.addComponent<CrossHair>();
    static const auto sightBar = engine::Texture::solid("CrossHairBar", Color(1.0f, 1.0f, 1.0f, 0.85f), 4, 4);
    crossHair.verticalTexture = sightBar;
    crossHair.horizontalTexture = sightBar;
    crossHair.followsAim = true;
    crossHair.atAimPoint = true;
    crossHair.minSpread = 14.0f;
    crossHair.maxSpread = 60.0f;
    crossHair.spreadPerSecond = 90.0f;
    auto& lock = ui::image(world, sights, SceneNames::Object::CrossHair, ui::at({0.5f, 0.5f}, {56, 56}),
                           Color(1.0f, 0.3f, 0.2f, 0.9f));
    lock.sprite = icons::ring();
    lock.raycastTarget = false;

    // Shown while diving, beside the throttle's lower half, clear of the
    // countdown and of every button.
    auto& dots = ui::icon(world, canvas, "BubblesDots", icons::bubbles(), ui::at({1.0f, 0.0f}, {48, 48}, {-148, 46}),
                          Color(0.8f, 0.95f, 1.0f, 0.85f));
    dots.gameObject().setActive(false);
    axis.bubblesDotsImg = &dots.gameObject();

    // Last, so its cards lie over every control and over the sights.
    tutorialLayer(canvas, axis);
}

// A row of a result page: a caption on the left and its figure on the
// right, which the page's script fills as it counts.
GameObject& resultRow(engine::World& world, GameObject& card, const char* caption, const char* valueName, float y,
                      Color valueColor = Color(1, 1, 1, 1)) {
    ui::label(world, card, std::string(valueName) + "Caption", caption, ui::at({0.5f, 0.5f}, {320, 50}, {-150, y}), 32,
              engine::TextAnchor::MiddleLeft, Color(0.75f, 0.85f, 0.95f, 1.0f));
    return ui::label(world, card, valueName, "", ui::at({0.5f, 0.5f}, {320, 50}, {150, y}), 34,
                     engine::TextAnchor::MiddleRight, valueColor)
        .gameObject();
}

// The tick of a result page's count-ups.
engine::AudioSource& countTick(engine::World& world, GameObject& page) {
    auto& tick = world.createObject("CountTick", &page.transform()).addComponent<engine::AudioSource>();
    if (auto* audio = engine::Engine::current().module<engine::AudioSystem>()) tick.setClip(audio->clips().get("coin"));
    tick.setVolume(0.6f);
    return tick;
}

// A result page: the level's view dimmed behind a card with the title, the
// figures and the buttons. It is switched off before its script goes on, so
// the script's count-ups start when the level controller opens the page.
GameObject& resultPage(engine::World& world, GameObject& canvas, const char* name, const char* title, Color titleColor,
                       float backdropAlpha) {
    GameObject& page = ui::panel(world, canvas, name, Color(kPageColor.r, kPageColor.g, kPageColor.b, backdropAlpha));
    page.setActive(false);
    // The HUD and the tutorial's cards go while the page is up: only the
    // level's view shows round the card.
    page.addComponent<PageCover>();
    // Below the middle, so that on a wide phone, where the screen is not as
    // tall, the card still keeps under the countdown and the coins.
    auto& cardPlate = ui::image(world, page, "Card", ui::at({0.5f, 0.5f}, {760, 580}, {0, -42}), kPageColor);
    cardPlate.cornerRadius = ui::look::kCardCorner;
    GameObject& card = cardPlate.gameObject();
    ui::label(world, card, std::string(name) + "Title", title, ui::at({0.5f, 0.5f}, {740, 100}, {0, 225}), 68,
              engine::TextAnchor::MiddleCenter, titleColor);
    // The level's view dims as the card pops in.
    auto& fade = page.addComponent<FadeEffectHandler>();
    fade._fademode = FADETYPE::FadeIn;
    fade.fadeAmount = backdropAlpha;
    fade.fadeTime = 0.6f;
    auto& pop = card.addComponent<ScaleEffectHandler>();
    pop.scaleDelay = 0.1f;
    pop.scaleTime = 0.45f;
    return page;
}

void levelCompletePage(engine::World& world, GameObject& canvas) {
    // Light enough to see the boat behind it.
    GameObject& page = resultPage(world, canvas, "LevelCompletePage", "Level Complete", Color(1.0f, 0.85f, 0.3f), 0.3f);
    GameObject& card = page.transform().find("Card")->gameObject();
    // The win's stars, under the title; the rows sit a little lower to make room.
    auto& grade = page.addComponent<StarGrade>();
    for (int i = 0; i < 3; ++i) {
        auto& star = ui::image(world, card, "Star" + std::to_string(i + 1),
                               ui::at({0.5f, 0.5f}, {46, 46}, {(i - 1) * 58.0f, 166}), Color(1, 1, 1, 1));
        star.sprite = icons::star();
        star.raycastTarget = false;
        grade.stars.emplace_back(&star.gameObject());
    }
    std::vector<engine::Ref<GameObject>> slots = {
        &resultRow(world, card, "Ships sunk", "KillsValue", 118),
        &resultRow(world, card, "Kill coins", "KillCoinsValue", 63),
        &resultRow(world, card, "Time bonus", "BonusValue", 8),
        &resultRow(world, card, "Level total", "LevelTotalValue", -52, Color(1.0f, 0.85f, 0.3f)),
    };
    // Triple the kill coins (and visit the studio's store page).
    ui::button(world, card, "TripleCoinsButton", "3x Coins", ui::at({0.5f, 0.5f}, {300, 70}, {0, -125}),
               Color(0.75f, 0.55f, 0.1f, 0.95f));
    // In the gap between the 3x button and the row of buttons under it.
    auto& balance = ui::label(world, card, "CoinBalance", "", ui::at({0.5f, 0.5f}, {700, 26}, {0, -173.5f}), 24,
                              engine::TextAnchor::MiddleCenter, Color(0.75f, 0.85f, 0.95f, 1.0f));
    ui::button(world, card, "NextButton", "Next", ui::at({0.5f, 0.5f}, {220, 76}, {-240, -225}));
    ui::button(world, card, "RestartButton", "Restart", ui::at({0.5f, 0.5f}, {220, 76}, {0, -225}));
    ui::button(world, card, "HomeButton", "Home", ui::at({0.5f, 0.5f}, {220, 76}, {240, -225}));
    victoryCamera(world, page);
    auto& script = page.addComponent<LC_Script>();
    script.lc_Coins = std::move(slots);
    script.tickSound = &countTick(world, page);
    script.balanceText = &balance;
}

void levelFailedPage(engine::World& world, GameObject& canvas) {
    GameObject& page = resultPage(world, canvas, "LevelFailedPage", "Level Failed", Color(1.0f, 0.35f, 0.3f), 0.5f);
    GameObject& card = page.transform().find("Card")->gameObject();
    auto& reason = ui::label(world, card, "FailReason", "", ui::at({0.5f, 0.5f}, {720, 50}, {0, 160}), 32,
                             engine::TextAnchor::MiddleCenter, Color(1.0f, 0.8f, 0.75f, 1.0f));
    std::vector<engine::Ref<GameObject>> slots = {
        &resultRow(world, card, "Ships sunk", "KillsValue", 85),
        &resultRow(world, card, "Kill coins", "KillCoinsValue", 30),
        &ui::label(world, card, "UpgradeHint", "", ui::at({0.5f, 0.5f}, {720, 60}, {0, -50}), 30,
                   engine::TextAnchor::MiddleCenter, Color(1.0f, 0.85f, 0.3f))
             .gameObject(),
    };
    ui::button(world, card, "RestartButton", "Restart", ui::at({0.5f, 0.5f}, {220, 76}, {-130, -225}));
    ui::button(world, card, "HomeButton", "Home", ui::at({0.5f, 0.5f}, {220, 76}, {130, -225}));
    auto& script = page.addComponent<LF_Script>();
    script.lf_Coins = std::move(slots);
    script.reasonText = &reason;
    script.tickSound = &countTick(world, page);
}

// The pages over the level: paused, complete and failed. The level file
// binds their buttons.
void pages(GameObject& canvasRoot) {
    engine::World& world = canvasRoot.world();
    GameObject& canvas = ui::makeCanvas(canvasRoot, 10);
    levelCompletePage(world, canvas);
    levelFailedPage(world, canvas);
    // Last, so it is drawn over the result pages and takes the clicks first:
    // the back key opens it over them.
    // The backdrop takes every press from the first frame; only the card pops.
    GameObject& pause = ui::panel(world, canvas, "PausePage", kPageColor);
    GameObject& card =
        ui::image(world, pause, "Card", ui::at({0.5f, 0.5f}, {800, 560}, {0, -30}), Color(0.04f, 0.13f, 0.22f, 0.95f))
            .gameObject();
    card.getComponent<engine::Image>()->cornerRadius = ui::look::kCardCorner;
    // The title, the way on (resume, restart, home), then the player's choices.
    ui::label(world, card, "PauseTitle", "Paused", ui::at({0.5f, 0.5f}, {600, 110}, {0, 185}), 72,
              engine::TextAnchor::MiddleCenter, ui::look::kGold);
    ui::button(world, card, "ResumeButton", "Resume", ui::at({0.5f, 0.5f}, {220, 80}, {-260, 55}));
    ui::button(world, card, "PauseRestartButton", "Restart", ui::at({0.5f, 0.5f}, {220, 80}, {0, 55}));
    ui::button(world, card, "PauseHomeButton", "Home", ui::at({0.5f, 0.5f}, {220, 80}, {260, 55}));
    // The sound switch's picture is the button itself (the sound manager swaps it); a plate behind it gives
    // it the same shape as the buttons beside it.
    auto& soundPlate =
        ui::image(world, card, "SoundButtonPlate", ui::at({0.5f, 0.5f}, {120, 80}, {-170, -75}), ui::look::kButton);
    soundPlate.cornerRadius = ui::look::kButtonCorner;
    soundPlate.raycastTarget = false;
    ui::button(world, card, "SoundButton", "", ui::at({0.5f, 0.5f}, {90, 90}, {-170, -75}), Color(1, 1, 1, 1));
    // Hold or tap for the machine gun: the switch stores the player's choice and shows it.
    auto& mode = ui::button(world, card, "SmallGunModeButton", "", ui::at({0.5f, 0.5f}, {340, 80}, {90, -75}));
    auto& modeLabel = ui::label(world, mode.gameObject(), "SmallGunModeLabel", "Machine gun: hold",
                                ui::at({0.5f, 0.5f}, {340, 80}), 30);
    mode.gameObject().addComponent<SmallGunModeSwitch>().label = &modeLabel;
    // The enemies' health bars on a fixed row, or riding over their enemies.
    auto& bars = ui::button(world, card, "EnemyBarModeButton", "", ui::at({0.5f, 0.5f}, {470, 80}, {25, -185}));
    auto& barsLabel = ui::label(world, bars.gameObject(), "EnemyBarModeLabel", "Enemy bars: fixed",
                                ui::at({0.5f, 0.5f}, {470, 80}), 30);
    bars.gameObject().addComponent<EnemyBarModeSwitch>().label = &barsLabel;
    pause.setActive(false);
    // Over the level the HUD goes, as under the result pages; opened over a
    // result page it takes that page's card away until it closes.
    auto& cover = pause.addComponent<PageCover>();
    for (const char* page : {"LevelCompletePage/Card", "LevelFailedPage/Card"})
        if (engine::Transform* card = canvas.transform().find(page)) cover.underObjects.emplace_back(&card->gameObject());
    // It pops in with the game stood still.
    auto& pop = card.addComponent<ScaleEffectHandler>();
    pop.scaleTime = 0.3f;
    pop.ignoreTimeScale = true;
}

}  // namespace

void registerHudTemplates(engine::TemplateRegistry& templates) {
    templates.add("HUD", hud);
    templates.add("Pages", pages);
    templates.add("ChartEnemyMark", chartEnemyMark);
    templates.add("SonarBlip", sonarBlip);
}

}  // namespace content
