#pragma once
// A facility that takes part in the frame loop (physics, rendering, UI,
// audio), plugged into the engine without the core knowing it. Game code
// reaches one through its engine: Engine::module<T>() or require<T>().
// A module leaves the engine it was added to when it is destroyed, so a
// module may end before or after its engine.

#include <string>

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
    // The system is short of memory: free what can be made again when next
    // needed (clips no sound is playing, GPU copies not drawn now), never what
    // is in use. Says what went in a few words for the log ("3 sound clips,
    // 1.2 MB"), or nothing when there was nothing to free.
    virtual std::string releaseCaches(Engine&) { return {}; }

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
