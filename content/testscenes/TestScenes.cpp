/*
 * Builds two small scenes in code and registers them by name, along with the showcase and harbour
 * scenes. The render test wires a canvas button to a TestButtonHandler, which changes the box and
 * the caption, so one click exercises input, lookup by name, material and text. The sea scene only
 * places a sea, a submarine and a camera, and leaves the rest to their components.
 */
#include "content/testscenes/TestScenes.h"

#include <memory>

#include "content/blocks/SeaEnvironment.h"
#include "content/demo/HarbourScene.h"
#include "content/levels/SubmarineModels.h"
#include "game/player/SubmarineMovement.h"
#include "content/testscenes/ShowcaseScene.h"
#include "content/testscenes/TestButtonHandler.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content {

namespace {

void buildRenderTest(engine::Engine& e) {
    engine::World& world = e.world();

    engine::GameObject& cameraObject = world.createObject("Main Camera");
    cameraObject.setTag(engine::Camera::kMainCameraTag);
    // Six units back from the 2-unit box at the origin, looking along +z with no turn, so the box
    // sits in the middle of the picture.
    cameraObject.transform().setPosition({0, 0, -6});
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.backgroundColor = engine::Color(0.08f, 0.12f, 0.30f);

    engine::GameObject& sun = world.createObject("Sun");
    sun.transform().setEulerAngles({30, 20, 0});
    sun.addComponent<engine::Light>().intensity = 1.0f;

    engine::GameObject& box = world.createObject("Box");
    box.transform().setEulerAngles({20, 30, 0});
    box.addComponent<engine::MeshFilter>(engine::MeshGenerator::box({2, 2, 2}));
    auto& boxRenderer =
        box.addComponent<engine::MeshRenderer>(std::make_shared<engine::Material>("Box", engine::Color(0.9f, 0.1f, 0.1f)));

    engine::GameObject& canvasObject = world.createObject("Canvas");
    canvasObject.setLayer(engine::Layers::kUi);
    canvasObject.addComponent<engine::Canvas>();

    engine::GameObject& title = world.createObject("Title", &canvasObject.transform());
    auto& titleRect = title.addComponent<engine::RectTransform>(glm::vec2(800, 90));
    titleRect.setAnchors({0.5f, 1}, {0.5f, 1});
    // The pivot matches the anchor at the top middle, so the -30 is the gap between the screen's
    // top and the title's upper edge.
    titleRect.setPivot({0.5f, 1});
    titleRect.setAnchoredPosition({0, -30});
    auto& titleText = title.addComponent<engine::Text>("Kelvadra");
    titleText.fontSize = 72;
    titleText.alignment = engine::TextAnchor::MiddleCenter;

    engine::GameObject& button = world.createObject("PressButton", &canvasObject.transform());
    auto& buttonRect = button.addComponent<engine::RectTransform>(glm::vec2(240, 80));
    buttonRect.setAnchors({1, 0}, {1, 0});
    // With pivot and anchor both at the lower right corner, the offset is the margin: the button
    // covers 40 to 280 units in from the right and 40 to 120 up from the bottom. A test that
    // clicks by position depends on these numbers.
    buttonRect.setPivot({1, 0});
    buttonRect.setAnchoredPosition({-40, 40});
    button.addComponent<engine::Image>().color = engine::Color(0.1f, 0.7f, 0.2f);
    auto& pressButton = button.addComponent<engine::Button>();

    engine::GameObject& caption = world.createObject("Caption", &button.transform());
    // Stretched over the button, so the text stays centred on it if the button's size changes.
    caption.addComponent<engine::RectTransform>().stretchToParent();
    auto& captionText = caption.addComponent<engine::Text>("Press");
    captionText.fontSize = 40;
    captionText.alignment = engine::TextAnchor::MiddleCenter;
    captionText.color = engine::Color::black();

    engine::GameObject& controller = world.createObject("Controller");
    auto& handler = controller.addComponent<TestButtonHandler>();
    // Both targets are set before the call is hooked up, so the first press already finds them.
    handler.box = &boxRenderer;
    handler.label = &captionText;
    // The name must match the one in the handler's method table; the compiler does not check it.
    pressButton.onClick.addCall(handler, "OnPress");

    engine::Log::info("RenderTest scene ready");
}

// A level's sea seen from 7 m under its surface, looking up past a submarine
// at the window of sky overhead.
void buildSeaFromBelow(engine::Engine& e) {
    engine::World& world = e.world();
    world.createObject("Sea").addComponent<SeaEnvironment>();
    engine::GameObject& boat = world.createObject("Submarine");
    // Heights are taken from the surface constant, so boat and camera keep their depths if the sea
    // level changes. The boat is 4.5 m above the camera and 9 m ahead, about 27 degrees up; the
    // camera tilts up 38, so the boat shows below the middle with open water above it.
    boat.transform().setPosition({0.0f, SubmarineMovement::kSurfaceHeight - 2.5f, 9.0f});
    boat.transform().setEulerAngles({0.0f, 70.0f, 0.0f});
    buildSubmarineModel(world, boat, 2);
    engine::GameObject& cameraObject = world.createObject("Main Camera");
    cameraObject.setTag(engine::Camera::kMainCameraTag);
    cameraObject.transform().setPosition({0.0f, SubmarineMovement::kSurfaceHeight - 7.0f, 0.0f});
    cameraObject.transform().setEulerAngles({-38.0f, 0.0f, 0.0f});
    cameraObject.addComponent<engine::Camera>().fieldOfView = 70.0f;
}

}  // namespace

void registerTestScenes(engine::Engine& engine) {
    // The builders are handed over as functions, not called, so registering these scenes creates
    // no objects. Each takes the engine and fills its world.
    engine.registerScene(kRenderTestSceneName, buildRenderTest);
    engine.registerScene(kSeaFromBelowSceneName, buildSeaFromBelow);
    engine.registerScene(kShowcaseSceneName, buildShowcaseScene);
    registerHarbourScene(engine);
}

}  // namespace content
