#include "content/common/CallAfterDelay.h"
#include "content/common/Icons.h"
#include "content/common/UiKit.h"
#include "content/levels/LevelScenes.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/GuiTexture.h"
#include "game/core/GameEnums.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingPage.h"
#include "game/effects/GUISizeHandler.h"
#include "game/effects/LoadingRotate.h"

namespace content {

void registerLoadingScene(engine::Engine& engine) {
    engine.registerScene(kLoadingSceneName, [](engine::Engine& e) {
        engine::World& world = e.world();
        // The progress store arrives with the first scene and stays for the run.
        world.createObject("GameManager").addComponent<GameManager>();

        engine::GameObject& cameraObject = world.createObject("Main Camera");
        cameraObject.setTag(engine::Camera::kMainCameraTag);
        cameraObject.addComponent<engine::Camera>().backgroundColor = engine::Color(0.02f, 0.07f, 0.12f);

        engine::GameObject& canvas = ui::canvas(world, "LoadingCanvas");
        // The swell along the bottom, a legacy screen picture kept at its share
        // of the screen; the page over it is clear, the camera gives the dark.
        engine::GameObject& swell = world.createObject("Swell");
        auto& band = swell.addComponent<engine::GuiTexture>();
        band.texture = icons::seaBand();
        band.pixelInset = engine::Rect(0, 0, 1280, 160);
        swell.addComponent<GUISizeHandler>();
        engine::GameObject& page = ui::panel(world, canvas, "LoadingPage", engine::Color(0, 0, 0, 0));
        ui::label(world, page, "LoadingText", "Loading...", ui::at({0.5f, 0.5f}, {600, 80}), 48);
        // On the way into a level: its name above the words and its brief under
        // the spinner, as its file gives them.
        const int level = levelOfScene(GameEnums::sSceneToBeLoaded);
        const bool named = level > 0 && !levelTitle(level).empty();
        if (named) {
            ui::label(world, page, "LevelTitle", "Level " + std::to_string(level) + ": " + levelTitle(level),
                      ui::at({0.5f, 0.5f}, {1160, 80}, {0, 150}), 56, engine::TextAnchor::MiddleCenter,
                      engine::Color(1.0f, 0.85f, 0.3f, 1.0f));
            ui::label(world, page, "LevelBrief", levelBrief(level), ui::at({0.5f, 0.5f}, {1040, 110}, {0, -215}), 32,
                      engine::TextAnchor::UpperCenter, engine::Color(0.75f, 0.85f, 0.95f, 1.0f));
        }
        // The spinner under the words: a ring with a gap, turning.
        auto& spinner = ui::image(world, page, "LoadingSpinner", ui::at({0.5f, 0.5f}, {90, 90}, {0, -100}),
                                  engine::Color(0.35f, 0.75f, 1.0f, 0.95f));
        spinner.sprite = icons::ring();
        spinner.type = engine::ImageType::Filled;
        spinner.fillMethod = engine::FillMethod::Radial360;
        spinner.setFillAmount(0.75f);
        spinner.gameObject().addComponent<LoadingRotate>();
        page.addComponent<LoadingPage>();
        // A few frames on the page, so it is seen and the spinner turns, then
        // the scene the menus asked for (which then takes its time to build
        // with this page on the screen); a level's page stays long enough to
        // read its brief.
        auto& opener = page.addComponent<CallAfterDelay>();
        opener.method = "ieRequestToLoadNextScene";
        opener.delay = named ? kLevelBriefSeconds : 0.05;
    });
}

}  // namespace content
