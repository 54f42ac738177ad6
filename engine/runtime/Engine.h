#pragma once
// The running game: the world, its time, input, tweens, templates, scenes and
// settings, and the frame loop that drives them. One engine runs at a time;
// game code reaches it through Engine::current().
//
// One frame, in order:
//   start pass, then the fixed steps due at the scaled time (each: fixed
//   update, then modules' fixedStep with their contact callbacks)
//   → input (devices read, then modules' afterInput)
//   → start pass, update
//   → delayed calls and routines
//   → tweens
//   → late update
//   → modules' render (and the GUI pass)
//   → end-of-frame routines
//   → deferred destroys
//   → the scene load asked for during the frame, if any.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/World.h"
#include "engine/device/UrlOpener.h"
#include "engine/input/Input.h"
#include "engine/input/InputBackend.h"
#include "engine/runtime/EngineModule.h"
#include "engine/settings/SettingsStore.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Engine {
public:
    using SceneBuilder = std::function<void(Engine&)>;

    // A fixed 1/60 s clock when none is given, as tests want.
    explicit Engine(std::unique_ptr<Clock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    World& world() { return world_; }
    Time& time() { return world_.time(); }
    Scheduler& scheduler() { return world_.scheduler(); }
    Input& input() { return input_; }
    Tweener& tweens() { return tweens_; }
    TemplateRegistry& templates() { return templates_; }
    SettingsStore& settings() { return *settings_; }
    // Memory-backed until the program gives the real store.
    void setSettings(std::unique_ptr<SettingsStore> settings);
    void setInputBackend(std::unique_ptr<InputBackend> backend);
    // Records addresses until the program gives the desktop's opener.
    UrlOpener& urlOpener() { return *urlOpener_; }
    void setUrlOpener(std::unique_ptr<UrlOpener> opener);
    void setClock(std::unique_ptr<Clock> clock);
    void addModule(EngineModule& module);
    void removeModule(EngineModule& module);

    // Scenes.
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    std::vector<std::string> sceneNames() const;
    // Replaces the scene at the end of this frame. An unknown name logs an
    // error naming it, returns false, and the current scene goes on.
    bool loadScene(std::string_view name);
    // Replaces the scene at once; for starting the program and for tests.
    // Asked for during a frame, it waits for the frame's end like loadScene.
    bool loadSceneNow(std::string_view name);
    const std::string& activeSceneName() const { return activeScene_; }

    // A template copy at a world pose (see TemplateRegistry).
    GameObject* instantiate(std::string_view templateName, const glm::vec3& position = glm::vec3(0.0f),
                            const glm::quat& rotation = glm::quat(1, 0, 0, 0), Transform* parent = nullptr);

    // The frame loop.
    void tick();
    // Both stop early when the game quits; `afterEachFrame` runs after every tick.
    void runFrames(long frames, const std::function<void()>& afterEachFrame = {});
    // Runs frames until `seconds` of unscaled time have passed.
    void runFor(double seconds, const std::function<void()>& afterEachFrame = {});

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // The game asks that the screen never dims while it runs; the window honours it.
    void setScreenNeverSleeps(bool never) { screenNeverSleeps_ = never; }
    bool screenNeverSleeps() const { return screenNeverSleeps_; }

private:
    void performSceneLoad(const std::string& name);

    World world_;
    Input input_;
    Tweener tweens_;
    TemplateRegistry templates_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<InputBackend> inputBackend_;
    std::unique_ptr<UrlOpener> urlOpener_;
    std::vector<EngineModule*> modules_;
    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    bool quitRequested_ = false;
    bool inFrame_ = false;
    bool screenNeverSleeps_ = false;
};

}  // namespace engine
