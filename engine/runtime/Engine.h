#pragma once
// The running game: the world, its time, input, tweens, templates, scenes and
// settings, and the frame loop that drives them. One engine runs at a time;
// game code reaches it through Engine::current(), and the engine's modules
// (physics, navigation, audio, rendering, UI) through it: module<T>() for one
// that may be absent, require<T>() for one the caller cannot do without.
//
// Be careful with storing what these return: the engine is gone when its
// owner ends it (each test and each run of the program makes its own), and a
// module is gone once it is destroyed or removed, which may happen before its
// engine ends. Ask again where it is needed rather than keep the reference.
//
// One frame, in order:
//   start pass, then the fixed steps due at the scaled time (each: fixed
//   update, then modules' fixedStep with their contact callbacks)
//   → input (devices read, the system's lifecycle events answered, then
//     modules' afterInput)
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
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/World.h"
#include "engine/device/ShareSheet.h"
#include "engine/device/UrlOpener.h"
#include "engine/device/Vibrator.h"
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

    // The running engine; throws std::logic_error when there is none. Code
    // that may run without an engine (a bare World in a test, a module's
    // destructor after its engine ended) asks currentOrNull() instead.
    static Engine& current();
    static Engine* currentOrNull();

    // The attached module of type T, or null when it has none (headless
    // tests often run without sound, physics or a display).
    template <class T>
    T* module() const;
    // The attached module of type T; throws std::logic_error naming it when
    // the engine has none.
    template <class T>
    T& require() const;
    // The module of type T of the current engine; null when there is no
    // engine or it has no such module. For engine code that may run bare.
    template <class T>
    static T* currentModule();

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
    // Records requests until the program gives the device's vibration.
    Vibrator& vibrator() { return *vibrator_; }
    void setVibrator(std::unique_ptr<Vibrator> vibrator);
    // Records what is shared until the program gives the platform's sheet.
    ShareSheet& shareSheet() { return *shareSheet_; }
    void setShareSheet(std::unique_ptr<ShareSheet> sheet);
    void setClock(std::unique_ptr<Clock> clock);
    // A module takes part in every frame from now on, in the order added,
    // until it is removed or destroyed. Adding it to another engine moves it.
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
    // A template copy at a world position in the rotation its template gives it.
    GameObject* instantiateAt(std::string_view templateName, const glm::vec3& position);
    // A template copy at the pose its template gives it.
    GameObject* instantiateAsBuilt(std::string_view templateName);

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
    // What the engine does itself about the app's life, read from this frame's
    // input: losing the player (focus lost, the background) and being ended
    // flush the settings; low memory frees the modules' caches, in one log
    // line; being ended also quits. The game pauses itself on appFocusLost.
    void answerLifecycle();
    void releaseCaches();

    World world_;
    Input input_;
    Tweener tweens_;
    TemplateRegistry templates_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<InputBackend> inputBackend_;
    std::unique_ptr<UrlOpener> urlOpener_;
    std::unique_ptr<Vibrator> vibrator_;
    std::unique_ptr<ShareSheet> shareSheet_;
    std::vector<EngineModule*> modules_;
    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    bool quitRequested_ = false;
    bool inFrame_ = false;
    bool screenNeverSleeps_ = false;
};

template <class T>
T* Engine::module() const {
    static_assert(std::is_base_of_v<EngineModule, T>, "modules derive from EngineModule");
    // The exact type first, as every caller asks for a module's own class;
    // comparing types is several times cheaper than a failed dynamic_cast.
    for (EngineModule* m : modules_) {
        if (typeid(*m) == typeid(T)) return static_cast<T*>(m);
    }
    for (EngineModule* m : modules_) {
        if (T* found = dynamic_cast<T*>(m)) return found;
    }
    return nullptr;
}

template <class T>
T& Engine::require() const {
    if (T* found = module<T>()) return *found;
    throw std::logic_error(std::string("the engine has no ") + T::kModuleName + " module (add one with addModule)");
}

template <class T>
T* Engine::currentModule() {
    Engine* engine = currentOrNull();
    return engine ? engine->module<T>() : nullptr;
}

}  // namespace engine
