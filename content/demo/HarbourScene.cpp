#include "content/demo/HarbourScene.h"

#include "content/demo/Buoy.h"
#include "content/demo/Lighthouse.h"
#include "content/demo/PilotBoat.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace content {

void registerHarbourScene(engine::Engine& engine) {
    engine.registerScene(kHarbourSceneName, [](engine::Engine& e) {
        engine::World& world = e.world();
        engine::GameObject& harbour = world.createObject("Harbour");

        engine::GameObject& buoy = world.createObject("Buoy", &harbour.transform());
        buoy.transform().setLocalPosition({6.0f, 29.0f, 10.0f});
        buoy.addComponent<Buoy>();

        engine::GameObject& lighthouse = world.createObject("Lighthouse", &harbour.transform());
        lighthouse.transform().setLocalPosition({-12.0f, 35.0f, 30.0f});
        lighthouse.addComponent<Lighthouse>().interval = 2.0;

        engine::GameObject& boat = world.createObject("PilotBoat", &harbour.transform());
        boat.transform().setLocalPosition({0.0f, 29.0f, 0.0f});
        auto& pilot = boat.addComponent<PilotBoat>();
        pilot.moorings = {{0.0f, 29.0f, 12.0f}, {10.0f, 29.0f, 12.0f}, {0.0f, 29.0f, 0.0f}};
        engine::Log::info("Harbour scene ready");
    });
}

}  // namespace content
