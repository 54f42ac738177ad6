#pragma once
// The objects of the running game, their lifecycle and the tick lists. The
// world owns game time and the scheduler of delayed calls and routines, so a
// component reaches everything it needs through its object.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }

    // A new active object at the origin, under `parent` when given.
    GameObject& createObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Marks for destruction at the end of the frame, or after `delaySeconds` of game time.
    void destroy(GameObject& object, double delaySeconds = 0.0);
    void destroy(Component& component, double delaySeconds = 0.0);
    // The object's whole tree survives scene loads.
    void keepOnLoad(GameObject& object);

    // Lookups see active objects only, in order of creation.
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const {
        for (const auto& o : objects_)
            if (findable(o.get()))
                if (auto* found = o->getComponent<T>()) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> found;
        for (const auto& o : objects_)
            if (findable(o.get()))
                for (T* c : o->getComponents<T>()) found.push_back(c);
        return found;
    }
    // Lookups see an object when it is active in the hierarchy and not being destroyed.
    static bool findable(const GameObject* o) { return o && o->activeInHierarchy_ && !o->dying_; }
    // Every live object, active or not, in order of creation.
    std::vector<GameObject*> allObjects() const;
    size_t objectCount() const { return liveObjects_; }

    // While a construction scope is open, new objects and components get no
    // awake or enable calls; when the outermost scope closes, they all do,
    // parents before children. Scene builders and templates use it so that
    // awake sees a finished object tree with its fields set.
    class ConstructionScope {
    public:
        explicit ConstructionScope(World& world) : world_(&world) { ++world.constructionDepth_; }
        ConstructionScope(ConstructionScope&& other) noexcept : world_(std::exchange(other.world_, nullptr)) {}
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
        ConstructionScope& operator=(ConstructionScope&&) = delete;
        ~ConstructionScope() {
            if (world_) world_->endConstruction();
        }

    private:
        World* world_;
    };
    ConstructionScope construct() { return ConstructionScope(*this); }

    // Frame phases, called by the frame loop in the order it documents.
    void runPendingStarts();
    void runFixedUpdate() { runTicks(TickKind::FixedUpdate); }
    void runUpdate() { runTicks(TickKind::Update); }
    void runLateUpdate() { runTicks(TickKind::LateUpdate); }
    void runGui() { runTicks(TickKind::Gui); }
    // The GUI pass with a hook called before each component's onGUI, so the
    // GUI can start every component from the same drawing state.
    void runGui(const std::function<void(Component&)>& beforeEach) { runTicks(TickKind::Gui, &beforeEach); }
    void flushDestroyed();
    // Destroys every object not kept across loads, at once.
    void unloadScene();
    // Destroys everything, kept objects too.
    void clear();

    size_t tickCount(TickKind kind) const;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct TickList {
        std::vector<Component*> items;
        bool iterating = false;
        bool holes = false;
    };

    void attachComponent(GameObject& object, Component& component);
    void refreshActive(GameObject& object);
    void activateComponents(GameObject& object);
    void activateComponent(Component& component);
    void deactivateComponent(Component& component, bool objectGoingInactive);
    void setComponentEnabled(Component& component, bool enabled);
    void addToTicks(Component& component);
    void removeFromTicks(Component& component);
    void compact(TickKind kind);
    void runTicks(TickKind kind, const std::function<void(Component&)>* beforeEach = nullptr);
    void endConstruction();
    void destroyNow(GameObject& object);
    void destroyNow(Component& component);
    void markDying(GameObject& object);
    void disableTree(GameObject& object);
    void notifyDestroyTree(GameObject& object);
    void freeTree(GameObject& object);
    static std::vector<Ref<GameObject>> childRefs(const GameObject& object);
    static constexpr int kUnloadPasses = 16;
    void releaseComponent(Component& component);
    bool lifecycleHeld(const GameObject& object) const { return object.constructing_ || object.dying_; }

    Time time_;
    Scheduler scheduler_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null where destroyed
    size_t liveObjects_ = 0;
    size_t deadObjects_ = 0;
    uint64_t nextSerial_ = 1;
    std::array<TickList, static_cast<size_t>(TickKind::Count)> ticks_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    int constructionDepth_ = 0;
    std::vector<Ref<GameObject>> constructed_;
};

}  // namespace engine
