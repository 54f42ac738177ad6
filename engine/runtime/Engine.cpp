/*
 * Drives the game: tick() takes the world, input, tweens and attached modules through one frame in
 * a fixed order, and the run functions repeat it until a count, a time or a quit request stops
 * them. Scene changes asked for during a frame are only noted in pendingScene_ and carried out
 * once inFrame_ is false again, so no object is torn down while its own code is running. Modules
 * are held by plain pointer and point back at their engine, and both sides of that link are kept
 * in step here.
 */
#include "engine/runtime/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/settings/MemorySettingsStore.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine(std::unique_ptr<Clock> clock)
    : tweens_(world_.time()),
      clock_(clock ? std::move(clock) : std::make_unique<FixedClock>(1.0 / 60.0)),
      settings_(std::make_unique<MemorySettingsStore>()),
      urlOpener_(std::make_unique<RecordingUrlOpener>()),
      vibrator_(std::make_unique<RecordingVibrator>()),
      shareSheet_(std::make_unique<RecordingShareSheet>()) {
    // The engine made last becomes the current one.
    gCurrent = this;
}

Engine::~Engine() {
    // Objects go first: their onDestroy may still reach the engine's services.
    world_.clear();
    // Modules are not owned and may outlive the engine; cleared, they hold no pointer to a dead
    // one.
    for (EngineModule* m : modules_) m->engine_ = nullptr;
    // If a newer engine has taken over, its entry is left alone.
    if (gCurrent == this) gCurrent = nullptr;
}

Engine& Engine::current() {
    if (!gCurrent) throw std::logic_error("Engine::current(): no engine is running (make an engine first)");
    return *gCurrent;
}
Engine* Engine::currentOrNull() { return gCurrent; }

void Engine::setSettings(std::unique_ptr<SettingsStore> settings) {
    // Null is ignored here and in the opener, vibrator, sheet and clock setters, since those
    // members are used without a null test.
    if (settings) settings_ = std::move(settings);
}

// Null is accepted here: tick() then polls no device.
void Engine::setInputBackend(std::unique_ptr<InputBackend> backend) { inputBackend_ = std::move(backend); }

void Engine::setUrlOpener(std::unique_ptr<UrlOpener> opener) {
    if (opener) urlOpener_ = std::move(opener);
}

void Engine::setVibrator(std::unique_ptr<Vibrator> vibrator) {
    if (vibrator) vibrator_ = std::move(vibrator);
}

void Engine::setShareSheet(std::unique_ptr<ShareSheet> sheet) {
    if (sheet) shareSheet_ = std::move(sheet);
}

void Engine::setClock(std::unique_ptr<Clock> clock) {
    if (clock) clock_ = std::move(clock);
}

void Engine::addModule(EngineModule& module) {
    // Leaves the former engine first, so that two engines never both drive the module.
    if (module.engine_ && module.engine_ != this) module.engine_->removeModule(module);
    module.engine_ = this;
    // Adding a module twice keeps its first place and does not make it run twice a frame.
    if (std::find(modules_.begin(), modules_.end(), &module) == modules_.end()) modules_.push_back(&module);
}

void Engine::removeModule(EngineModule& module) {
    modules_.erase(std::remove(modules_.begin(), modules_.end(), &module), modules_.end());
    // The back pointer is cleared only if it names this engine, so removing a module that belongs
    // to another one does not cut it loose.
    if (module.engine_ == this) module.engine_ = nullptr;
}

void Engine::registerScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool Engine::hasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

std::vector<std::string> Engine::sceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : scenes_) names.push_back(name);
    return names;
}

bool Engine::loadScene(std::string_view name) {
    if (!hasScene(name)) {
        Log::error("Scene '" + std::string(name) + "' cannot be loaded: no scene of that name exists");
        return false;
    }
    // A later request in the same frame replaces this one, so the last scene asked for wins.
    pendingScene_ = std::string(name);
    return true;
}

bool Engine::loadSceneNow(std::string_view name) {
    if (!loadScene(name)) return false;
    if (inFrame_) {
        // Replacing the scene under the components being called would free
        // them mid-call; inside a frame the load waits for the frame's end.
        Log::warning("Scene '" + std::string(name) + "' asked for at once during a frame; it loads at the end of it");
        return true;
    }
    // Taken out of pendingScene_ before loading; otherwise the next tick would load the same scene
    // again.
    std::string target = std::exchange(pendingScene_, {});
    performSceneLoad(target);
    return true;
}

// The order matters: modules hear of the unloading while the old objects still exist, and deferred
// destroys are flushed before the new scene is built. The active name is set before the builder
// runs, so the builder already sees its own scene's name.
void Engine::performSceneLoad(const std::string& name) {
    for (EngineModule* m : modules_) m->sceneUnloading(*this);
    world_.unloadScene();
    world_.flushDestroyed();
    activeScene_ = name;
    {
        // The inner block ends the construction scope before the modules are told that the scene
        // is loaded.
        auto scope = world_.construct();
        scenes_.at(name)(*this);
    }
    for (EngineModule* m : modules_) m->sceneLoaded(*this);
    Log::info("Scene '" + name + "' loaded");
}

GameObject* Engine::instantiate(std::string_view templateName, const glm::vec3& position, const glm::quat& rotation,
                                Transform* parent) {
    return templates_.instantiate(world_, templateName, position, rotation, parent);
}

GameObject* Engine::instantiateAt(std::string_view templateName, const glm::vec3& position) {
    return templates_.instantiateAt(world_, templateName, position);
}

GameObject* Engine::instantiateAsBuilt(std::string_view templateName) {
    return templates_.instantiateAsBuilt(world_, templateName);
}

void Engine::tick() {
    inFrame_ = true;
    Time& time = world_.time();
    time.beginFrame(clock_->frameDelta());
    world_.scheduler().beginFrame();

    world_.runPendingStarts();
    // Runs as many fixed steps as are due, possibly none. They come before the devices are polled,
    // so fixed updates see the input of the frame before.
    while (time.nextFixedStep()) {
        time.setInFixedStep(true);
        for (EngineModule* m : modules_) m->beforeFixedUpdate(*this);
        world_.runFixedUpdate();
        for (EngineModule* m : modules_) m->fixedStep(*this);
        time.setInFixedStep(false);
    }

    input_.beginFrame();
    if (inputBackend_) inputBackend_->poll(input_, time.unscaledTime());
    answerLifecycle();
    for (EngineModule* m : modules_) m->afterInput(*this);

    // A second start pass, so that components added during the fixed steps or by the input
    // handlers start before their first update.
    world_.runPendingStarts();
    world_.runUpdate();
    world_.scheduler().runFrame();
    tweens_.update();
    world_.runLateUpdate();
    for (EngineModule* m : modules_) m->render(*this);
    world_.scheduler().runEndOfFrame();
    world_.flushDestroyed();

    inFrame_ = false;
    // inFrame_ is already false, and the name is taken out before the load. A builder that itself
    // asks for a scene therefore leaves a fresh request, which is served at the end of the next
    // tick.
    if (!pendingScene_.empty()) performSceneLoad(std::exchange(pendingScene_, {}));
}

void Engine::answerLifecycle() {
    // On a phone these lines are what a developer reads back from the device's log.
    for (int i = 0; i < kAppLifecycleCount; ++i)
        if (input_.appEvent(static_cast<AppLifecycle>(i)))
            Log::info("App lifecycle: " + std::string(appLifecycleName(static_cast<AppLifecycle>(i))));
    const bool ending = input_.appEvent(AppLifecycle::Terminating);
    const bool leaving = input_.appFocusLost() || input_.appEvent(AppLifecycle::WillEnterBackground) ||
                         input_.appEvent(AppLifecycle::DidEnterBackground);
    // Several of these events can arrive in one frame; the settings are still flushed once, and
    // before quit() is called below.
    if (leaving || ending) settings_->flush();
    if (input_.appEvent(AppLifecycle::LowMemory)) releaseCaches();
    if (ending) {
        Log::info("The system is ending the game: progress saved, quitting");
        // Only sets a flag: the current frame runs to its end, and the run loops stop after it.
        quit();
    }
}

void Engine::releaseCaches() {
    std::string freed;
    for (EngineModule* m : modules_) {
        const std::string what = m->releaseCaches(*this);
        // Modules that freed nothing return an empty text and are skipped, so "fonts" and "sounds"
        // join as "fonts; sounds".
        if (!what.empty()) freed += (freed.empty() ? "" : "; ") + what;
    }
    Log::warning(freed.empty() ? std::string("Low memory: no cache held anything that could be freed")
                               : "Low memory: freed " + freed);
}

void Engine::runFrames(long frames, const std::function<void()>& afterEachFrame) {
    // Quitting is checked before each tick, so the frame in which the game quits still gets its
    // afterEachFrame call.
    for (long i = 0; i < frames && !quitRequested_; ++i) {
        tick();
        if (afterEachFrame) afterEachFrame();
    }
}

void Engine::runFor(double seconds, const std::function<void()>& afterEachFrame) {
    // The end is counted from the present time, so successive calls add up. Rounding can leave the
    // sum at 0.99999999999 after 60 frames; with the slack that counts as one second and no 61st
    // frame runs.
    const double end = world_.time().unscaledTime() + seconds;
    // The same slack as the scheduler's: 60 frames of 1/60 s make one second.
    while (!quitRequested_ && world_.time().unscaledTime() + 1e-9 < end) {
        tick();
        if (afterEachFrame) afterEachFrame();
    }
}

}  // namespace engine
