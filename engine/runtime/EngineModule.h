#pragma once
// A facility that takes part in the frame loop (physics, rendering, UI,
// audio), plugged into the engine without the core knowing it. Game code
// reaches one through its engine: Engine::module<T>() or require<T>().
// A module leaves the engine it was added to when it is destroyed, so a
// module may end before or after its engine.

namespace engine {

class Engine;

class EngineModule {
public:
    EngineModule() = default;
    virtual ~EngineModule();
    EngineModule(const EngineModule&) = delete;
    EngineModule& operator=(const EngineModule&) = delete;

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

    // The engine it is added to, or null.
    Engine* engine() const { return engine_; }

protected:
    // Leaves the engine now. A module's destructor calls it first, so that
    // nothing finds the module through the engine while its parts go.
    void detachFromEngine();

private:
    friend class Engine;
    Engine* engine_ = nullptr;
};

}  // namespace engine
