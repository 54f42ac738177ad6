#pragma once
// The engine modules every run of the game has besides rendering: physics,
// navigation and sound. Made before the engine and attached to it, so they
// outlive every object that uses them.

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"

namespace app {

struct GameModules {
    explicit GameModules(std::unique_ptr<engine::AudioBackend> audioBackend) : audio(std::move(audioBackend)) {}
    void attach(engine::Engine& engine);

    engine::PhysicsWorld physics;
    engine::NavigationWorld navigation;
    engine::AudioSystem audio;
};

}  // namespace app
