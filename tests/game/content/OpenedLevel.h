#pragma once
// A shipped level opened headless as the program opens it: physics, sound
// and a display at 1280 x 800, and with `sailing` the navigation that moves
// the ships. The run-wide values start fresh; the scene is loaded, not yet ticked.

#include <memory>
#include <string>

#include "content/GameContent.h"
#include "content/levels/LevelScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Display.h"
#include "game/core/GameEnums.h"
#include "game/core/SceneNames.h"

struct OpenedLevel {
    // Modules before the engine, which goes first.
    engine::AudioSystem audio{std::make_unique<engine::HeadlessAudioBackend>()};
    engine::PhysicsWorld physics;
    engine::NavigationWorld navigation;
    engine::Engine engine;
    engine::Display display{engine, std::make_unique<engine::HeadlessRenderBackend>()};

    explicit OpenedLevel(int level, bool sailing = false) {
        GameEnums::resetRunValues();
        engine.addModule(physics);
        engine.addModule(audio);
        if (sailing) engine.addModule(navigation);
        engine.input().setScreenSize(1280, 800);
        content::registerAll(engine);
        const std::string scene = SceneNames::Scene::level(level);
        content::prepareToOpen(scene);
        engine.loadSceneNow(scene);
    }
    engine::World& world() { return engine.world(); }
};
