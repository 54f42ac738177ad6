/*
 * Fills the engine's world in two passes: buildWorld sets the fog and makes the cameras, light,
 * shapes, bubbles and buoy, then buildPanel makes the canvas controls and the overlays drawn
 * without a canvas. Small helpers make the repeated objects: shape for a coloured mesh, rect for a
 * canvas element and label for its caption. Once built, nothing here runs again; the components
 * added to the objects do the moving and drawing.
 */
#include "content/testscenes/ShowcaseScene.h"

#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "content/testscenes/ShowcaseHud.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshCombiner.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GuiTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Throttle.h"

namespace content {

namespace {

using engine::Color;

// Each call makes its own material, so a change of colour or blending touches one shape. The
// object is returned so that a caller can add to it, as the buoy does with its animator.
engine::GameObject& shape(engine::World& world, const char* name, std::shared_ptr<engine::Mesh> mesh, Color color,
                          glm::vec3 position, engine::BlendMode blend = engine::BlendMode::Opaque) {
    engine::GameObject& o = world.createObject(name);
    o.transform().setPosition(position);
    o.addComponent<engine::MeshFilter>(std::move(mesh));
    auto material = std::make_shared<engine::Material>(name, color);
    material->setBlendMode(blend);
    o.addComponent<engine::MeshRenderer>(material);
    return o;
}

// A round picture with a soft edge, for the joystick and the rings.
std::shared_ptr<engine::Sprite> disc(float inner) {
    const int n = 64;
    auto t = std::make_shared<engine::Texture>("Disc", n, n, std::vector<uint8_t>{});
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Samples at pixel centres and maps them to -1..1, so the picture is symmetrical: x =
            // 0 gives -0.984 and x = 63 gives 0.984.
            const float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            // One pixel is 1/32 of the radius, so each factor fades over one pixel: the first at
            // the outer rim, the second at the hole's edge. With inner 0.6, alpha is 0 up to
            // radius 0.6 and full from about 0.63. With inner 0 there is no real hole; just the
            // four middle pixels drop to about 0.7.
            const float a = std::clamp((1.0f - r) * n * 0.5f, 0.0f, 1.0f) * std::clamp((r - inner) * n * 0.5f, 0.0f, 1.0f);
            t->setPixel(x, y, Color(1, 1, 1, a));
        }
    }
    return engine::Sprite::fromTexture(t);
}

engine::RectTransform& rect(engine::World& world, const char* name, engine::Transform& parent, glm::vec2 size,
                            glm::vec2 anchor, glm::vec2 position) {
    auto& o = world.createObject(name, &parent);
    auto& r = o.addComponent<engine::RectTransform>(size);
    // Both anchors share one point, so size is the element's own size and position is an offset
    // from that point of the parent: anchor {1, 0} with x = -80 lies 80 units in from the right
    // edge.
    r.setAnchors(anchor, anchor);
    r.setAnchoredPosition(position);
    return r;
}

engine::Text& label(engine::World& world, engine::Transform& parent, const char* text, glm::vec2 anchor,
                    glm::vec2 position) {
    auto& r = rect(world, "Label", parent, {300, 40}, anchor, position);
    auto& t = r.gameObject().addComponent<engine::Text>(text);
    t.fontSize = 24;
    t.alignment = engine::TextAnchor::MiddleCenter;
    return t;
}

void buildWorld(engine::World& world) {
    // The settings come from the current engine, not from the one whose world is being filled, so
    // the two must be the same engine.
    auto& settings = engine::Engine::current().require<engine::RenderSystem>().settings();
    settings.fog = true;
    settings.fogMode = engine::FogMode::ExponentialSquared;
    settings.fogDensity = 0.045f;
    settings.fogColor = Color(0.12f, 0.30f, 0.40f);

    auto& cam = world.createObject("Main Camera");
    cam.setTag(engine::Camera::kMainCameraTag);
    cam.transform().setPosition({0, 3, -10});
    cam.transform().lookAt(glm::vec3(0, 1, 6));
    // The background takes the fog's colour, so far shapes melt into it with no visible outline.
    // With squared exponential fog at 0.045, the box about 11 units away keeps some 80% of its own
    // colour and the capsule about 38 away some 5%.
    cam.addComponent<engine::Camera>().backgroundColor = settings.fogColor;

    auto& sun = world.createObject("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    sun.addComponent<engine::Light>();

    std::vector<float> heights;
    // Rows of k, each holding 24 values of i, 576 in all; the counts must match the 24, 24 handed
    // to heightField. The heights stay within 0.4 of the seabed's own level.
    for (int k = 0; k < 24; ++k)
        for (int i = 0; i < 24; ++i) heights.push_back(0.4f * std::sin(i * 0.7f) * std::cos(k * 0.5f));
    shape(world, "Seabed", engine::MeshGenerator::heightField(heights, 24, 24, 60, 80), Color(0.55f, 0.50f, 0.35f),
          {-30, -1, -10});

    shape(world, "Box", engine::MeshGenerator::box({1.5f, 1.5f, 1.5f}), Color(0.9f, 0.2f, 0.15f), {-4, 0, 0});
    shape(world, "Sphere", engine::MeshGenerator::sphere(1.0f), Color(0.95f, 0.8f, 0.2f), {-1.5f, 0.3f, 4});
    shape(world, "Cylinder", engine::MeshGenerator::cylinder(0.7f, 2.5f), Color(0.3f, 0.8f, 0.4f), {1.5f, 0.5f, 10});
    shape(world, "Cone", engine::MeshGenerator::cone(1.0f, 2.0f), Color(0.8f, 0.4f, 0.9f), {4.5f, 0.2f, 18});
    shape(world, "Capsule", engine::MeshGenerator::capsule(0.6f, 2.4f), Color(0.9f, 0.9f, 0.9f), {7, 0.5f, 28});
    shape(world, "Glass", engine::MeshGenerator::sphere(1.2f), Color(0.6f, 0.85f, 1.0f, 0.35f), {1.2f, 1.2f, -3},
          engine::BlendMode::Transparent);

    // Three boxes merged into one mesh: one draw for the group.
    auto small = engine::MeshGenerator::box({0.8f, 0.8f, 0.8f});
    std::vector<engine::CombineInstance> parts;
    for (int i = 0; i < 3; ++i)
        parts.push_back({small, glm::rotate(glm::translate(glm::mat4(1.0f), {i * 1.0f, i * 0.9f, 0}),
                                            glm::radians(20.0f * i), glm::vec3(0, 1, 0))});
    shape(world, "Crates", engine::MeshCombiner::combine(parts), Color(0.6f, 0.4f, 0.2f), {-7, -0.6f, 6});

    auto& bubbles = world.createObject("Bubbles");
    bubbles.transform().setPosition({-1.5f, -0.5f, 1});
    auto& fx = bubbles.addComponent<engine::ParticleSystem>();
    // 25 bubbles a second living 3 seconds keep about 75 in the air at once. The end colour
    // differs from the start in alpha alone, so they fade out without changing tint.
    fx.rateOverTime = 25;
    fx.startLifetime = 3;
    fx.startSpeed = 1.2f;
    fx.startSize = 0.18f;
    fx.coneAngle = 15;
    fx.startColor = Color(0.85f, 0.95f, 1.0f, 0.9f);
    fx.endColor = Color(0.85f, 0.95f, 1.0f, 0.0f);
    fx.seed = 7;

    auto& buoy = shape(world, "Buoy", engine::MeshGenerator::cylinder(0.4f, 1.0f), Color(1.0f, 0.45f, 0.1f), {4, 1, 3});
    auto bob = std::make_shared<engine::AnimationClip>("Bob", true);
    // The keys hold whole positions rather than offsets, so x and z repeat the buoy's place and
    // must change with it. The first and last keys are equal, so the two-second loop closes
    // without a jump.
    bob->positionKey("", 0, {4, 0.6f, 3}).positionKey("", 1, {4, 1.6f, 3}).positionKey("", 2, {4, 0.6f, 3});
    bob->rotationKey("", 0, {0, 0, -15}).rotationKey("", 1, {0, 0, 15}).rotationKey("", 2, {0, 0, -15});
    buoy.addComponent<engine::Animator>(engine::AnimatorController::single(bob));

    // A second view drawn over the corner of the first, like the binoculars.
    auto& scope = world.createObject("Scope Camera");
    // Four units straight in front of the buoy, at the middle of its 0.6 to 1.6 bob; moving the
    // buoy means moving this camera and its target too.
    scope.transform().setPosition({4, 1, -1});
    scope.transform().lookAt(glm::vec3(4, 1, 3));
    auto& scopeCamera = scope.addComponent<engine::Camera>();
    scopeCamera.depth = 1;
    scopeCamera.fieldOfView = 30;
    scopeCamera.viewport = engine::Rect(0.72f, 0.62f, 0.26f, 0.32f);
    scopeCamera.backgroundColor = Color(0.05f, 0.1f, 0.15f);
}

void buildPanel(engine::World& world) {
    auto& canvasObject = world.createObject("Canvas");
    canvasObject.setLayer(engine::Layers::kUi);
    canvasObject.addComponent<engine::Canvas>();
    engine::Transform& root = canvasObject.transform();
    // With no hole this is a filled disc, and the pad and the knob share the one sprite, each with
    // its own tint.
    auto ring = disc(0.0f);

    auto& pad = rect(world, "Joystick", root, {220, 220}, {0, 0}, {170, 170});
    auto& padImage = pad.gameObject().addComponent<engine::Image>();
    padImage.sprite = ring;
    padImage.color = Color(1, 1, 1, 0.35f);
    auto& stick = pad.gameObject().addComponent<engine::Joystick>();
    auto& knob = rect(world, "Knob", pad.transform(), {90, 90}, {0.5f, 0.5f}, {0, 0});
    auto& knobImage = knob.gameObject().addComponent<engine::Image>();
    knobImage.sprite = ring;
    knobImage.color = Color(1, 1, 1, 0.8f);
    stick.handle = &knob;

    auto& throttle = rect(world, "Throttle", root, {60, 360}, {1, 0}, {-80, 260});
    throttle.gameObject().addComponent<engine::Image>().color = Color(0, 0, 0, 0.4f);
    auto& bar = throttle.gameObject().addComponent<engine::Scrollbar>();
    bar.direction = engine::WidgetDirection::BottomToTop;
    // Made with no size of its own: its length comes from the bar, where a size of 0.15 on the
    // 360-unit track is 54 units.
    auto& handle = rect(world, "Handle", throttle.transform(), {0, 0}, {0, 0}, {0, 0});
    handle.gameObject().addComponent<engine::Image>().color = Color(0.95f, 0.7f, 0.2f);
    bar.handleRect = &handle;
    bar.setSize(0.15f);
    bar.setValue(0.7f);
    throttle.gameObject().addComponent<engine::Throttle>();
    label(world, root, "Throttle", {1, 0}, {-80, 470});

    auto& zoom = rect(world, "Zoom", root, {400, 30}, {0.5f, 0}, {0, 60});
    zoom.gameObject().addComponent<engine::Image>().color = Color(0, 0, 0, 0.4f);
    auto& slider = zoom.gameObject().addComponent<engine::Slider>();
    // Also sizeless, as the slider stretches it: a value of 0.6 covers 240 of the 400 units.
    auto& fill = rect(world, "Fill", zoom.transform(), {0, 0}, {0, 0}, {0, 0});
    fill.gameObject().addComponent<engine::Image>().color = Color(0.3f, 0.7f, 1.0f);
    slider.fillRect = &fill;
    slider.setValue(0.6f);
    label(world, root, "Zoom", {0.5f, 0}, {0, 100});

    auto& reload = rect(world, "ReloadRing", root, {120, 120}, {0, 1}, {110, -150});
    auto& ringImage = reload.gameObject().addComponent<engine::Image>();
    // The hole of 0.6 leaves a band, which the radial fill then cuts to 65% of a turn. The caption
    // below is fixed text and must be changed along with the fill amount.
    ringImage.sprite = disc(0.6f);
    ringImage.type = engine::ImageType::Filled;
    ringImage.fillOrigin = engine::Image::kRadialTop;
    ringImage.setFillAmount(0.65f);
    ringImage.color = Color(1.0f, 0.8f, 0.2f);
    label(world, root, "Reload 65%", {0, 1}, {110, -230});

    auto& health = rect(world, "Health", root, {300, 26}, {0, 1}, {240, -40});
    auto& healthImage = health.gameObject().addComponent<engine::Image>();
    healthImage.type = engine::ImageType::Filled;
    healthImage.fillMethod = engine::FillMethod::Horizontal;
    healthImage.setFillAmount(0.4f);
    healthImage.color = Color(0.9f, 0.15f, 0.15f);

    auto& legacy = world.createObject("Legacy Picture");
    // The position is a fraction of the screen and the inset is in pixels, so starting 300 to the
    // left with a width of 600 centres the stripe at any screen width.
    legacy.transform().setPosition({0.5f, 0, 0});
    auto& picture = legacy.addComponent<engine::GuiTexture>();
    picture.texture = engine::Texture::solid("Stripe", Color(1, 1, 1, 0.25f));
    picture.pixelInset = engine::Rect(-300, 4, 600, 6);

    // Needs no canvas above it, since it draws through onGUI.
    world.createObject("Hud").addComponent<ShowcaseHud>();
}

}  // namespace

void buildShowcaseScene(engine::Engine& engine) {
    buildWorld(engine.world());
    buildPanel(engine.world());
    engine::Log::info("Showcase scene ready");
}

}  // namespace content
