#pragma once
// A facility that takes part in the frame loop (physics, rendering, UI,
// audio), plugged into the engine without the core knowing it.

namespace engine {

class Engine;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    // Once per physics step, before the components' fixed update (physics
    // shows the bodies' own poses there).
    virtual void beforeFixedUpdate(Engine&) {}
    // Once per physics step, after the components' fixed update.
    virtual void fixedStep(Engine&) {}
    // After the input devices were read, before update (UI hit testing).
    virtual void afterInput(Engine&) {}
    // After late update: draw the frame and run the GUI pass.
    virtual void render(Engine&) {}
    // Before the objects of the current scene go, and after the next one is built.
    virtual void sceneUnloading(Engine&) {}
    virtual void sceneLoaded(Engine&) {}
};

}  // namespace engine
