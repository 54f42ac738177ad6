#pragma once
// The engine modules every run of the game has besides rendering: physics,
// navigation, sound, HTTP, the network check and the house ads. Made before
// the engine and attached to it, so they outlive every object that uses them;
// attached before the display, so the ads read the input before the UI does.

#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"

#include "engine/audio/AudioBackend.h"
#include "engine/ads/HouseAdNetwork.h"
#include "engine/audio/AudioSystem.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetworkReachability.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"

namespace app {

// Registers scenes beside the game's own; the test-scene program passes one.
using SceneRegistrar = void (*)(engine::Engine&);

struct GameModules {
    explicit GameModules(std::unique_ptr<engine::AudioBackend> audioBackend) : audio(std::move(audioBackend)) {}
    void attach(engine::Engine& engine);

    // The game's scenes and templates, then those of `extraScenes` when given.
    static void registerScenes(engine::Engine& engine, SceneRegistrar extraScenes);
    // The scene the run opens; nullopt, with the reason printed, when the game has none of that name.
    static std::optional<std::string> sceneToOpen(const engine::Engine& engine, const Options& options);
    // The player's progress, in --data-dir or the user's data folder. False, with the reason
    // printed, when --data-dir names a file or a path below one.
    // Also points the studio's hosts at --studio-server when it is given.
    static bool openProgressStore(engine::Engine& engine, const Options& options);
    // --buy-boats: the stored coins buy the dearest submarine they afford that
    // is better (later in the garage) than the best one owned, paid and marked
    // owned in the store as the garage does, and the run's boat is the best
    // one owned. Call after openProgressStore, before the level opens.
    static void buyBestBoat(engine::Engine& engine);

    engine::PhysicsWorld physics;
    engine::NavigationWorld navigation;
    engine::AudioSystem audio;
    engine::HttpClient http;
    engine::NetworkReachability reachability;
    engine::HouseAdNetwork ads;
};

}  // namespace app
