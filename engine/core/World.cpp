// The lifecycle, in one place.
//
// Callbacks and their order:
//   awake      once per component, when its object is first active in the
//              hierarchy (at creation when it is, else at its activation).
//              Objects built inside a construction scope wait for the scope
//              to close, then wake parents before children.
//   onEnable   right after awake, and each time the component becomes enabled
//              on an object active in the hierarchy.
//   start      once, in the next start pass, before the component's first
//              update; the frame loop runs a start pass before the fixed
//              steps and another before update, so objects created during a
//              frame start early in the next one (or in the same frame when
//              created before update). A component disabled before its start
//              pass starts when it is enabled again.
//   ticks      fixed update, update, late update, GUI: only for started,
//              active and enabled components, and only for classes that
//              override the hook (the base hook drops the component from the
//              list the first time it runs). Lists are walked by index; a
//              removal leaves a hole filled after the walk; additions join at
//              the end and are reached in the next walk.
//   onDisable  when the component stops being active and enabled, and before
//              onDestroy. Deactivating an object also stops the routines of
//              its components.
//   onDestroy  at the end of the frame, children before parents, for
//              components that were awake.
// Objects are destroyed at one point, flushDestroyed(), which resolves each
// queued handle again first; a handle to a freed object reads as absent.

#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
size_t idx(TickKind kind) { return static_cast<size_t>(kind); }
}  // namespace

World::World() : scheduler_(time_) {}

World::~World() { clear(); }

GameObject& World::createObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& object = *owned;
    object.serial_ = nextSerial_++;
    object.constructing_ = constructionDepth_ > 0;
    object.orderIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    ++liveObjects_;
    if (object.constructing_) constructed_.emplace_back(&object);
    if (parent) object.transform_.setParent(parent, false);
    return object;
}

void World::destroy(GameObject& object, double delaySeconds) {
    if (object.dying_ || object.destroyQueued_) return;
    if (delaySeconds > 0.0) {
        Ref<GameObject> ref(&object);
        scheduler_.schedule(object, delaySeconds, [this, ref] {
            if (GameObject* o = ref.get()) destroy(*o);
        });
        return;
    }
    object.destroyQueued_ = true;
    destroyObjects_.emplace_back(&object);
}

void World::destroy(Component& component, double delaySeconds) {
    if (component.destroyQueued_) return;
    if (delaySeconds > 0.0) {
        Ref<Component> ref(&component);
        scheduler_.schedule(component.gameObject(), delaySeconds, [this, ref] {
            if (Component* c = ref.get()) destroy(*c);
        });
        return;
    }
    component.destroyQueued_ = true;
    destroyComponents_.emplace_back(&component);
}

void World::keepOnLoad(GameObject& object) { object.transform_.root().gameObject().keepOnLoad_ = true; }

GameObject* World::find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    for (const auto& o : objects_) {
        if (!findable(o.get())) continue;
        if (slash == std::string_view::npos) {
            if (o->name_ == nameOrPath) return o.get();
        } else if (!o->transform_.parent() && o->name_ == first) {
            Transform* t = o->transform_.find(nameOrPath.substr(slash + 1));
            if (t && t->gameObject().activeInHierarchy_) return &t->gameObject();
        }
    }
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (findable(o.get()) && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& o : objects_)
        if (findable(o.get()) && o->tag_ == tag) found.push_back(o.get());
    return found;
}

std::vector<GameObject*> World::allObjects() const {
    std::vector<GameObject*> all;
    all.reserve(liveObjects_);
    for (const auto& o : objects_)
        if (o && !o->dying_) all.push_back(o.get());
    return all;
}

size_t World::tickCount(TickKind kind) const {
    const auto& items = ticks_[idx(kind)].items;
    return static_cast<size_t>(std::count_if(items.begin(), items.end(), [](Component* c) { return c != nullptr; }));
}

// --- activation -----------------------------------------------------------

void World::attachComponent(GameObject& object, Component& component) {
    if (!lifecycleHeld(object) && object.activeInHierarchy_) activateComponent(component);
}

void World::refreshActive(GameObject& object) {
    Transform* parent = object.transform_.parent();
    bool active = object.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (active == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = active;
    if (!lifecycleHeld(object)) {
        if (active) {
            activateComponents(object);
        } else {
            for (size_t i = 0; i < object.components_.size(); ++i)
                deactivateComponent(*object.components_[i], true);
        }
    }
    for (const Ref<GameObject>& child : childRefs(object))
        if (GameObject* c = child.get()) refreshActive(*c);
}

void World::activateComponents(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        if (!object.activeInHierarchy_ || object.dying_) return;
        activateComponent(*object.components_[i]);
    }
}

void World::activateComponent(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    GameObject& object = *c.gameObject_;
    if (!c.enabled_ || c.activeAndEnabled_ || !object.activeInHierarchy_ || lifecycleHeld(object)) return;
    c.activeAndEnabled_ = true;
    c.onEnable();
    if (!c.activeAndEnabled_) return;
    if (!c.started_) {
        if (!c.startQueued_) {
            c.startQueued_ = true;
            pendingStarts_.emplace_back(&c);
        }
    } else {
        addToTicks(c);
    }
}

void World::deactivateComponent(Component& c, bool objectGoingInactive) {
    if (c.activeAndEnabled_) {
        c.activeAndEnabled_ = false;
        removeFromTicks(c);
        c.onDisable();
    }
    if (objectGoingInactive && c.runningRoutines_ > 0) scheduler_.stopAllRoutines(c);
}

void World::setComponentEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    GameObject& object = *c.gameObject_;
    if (lifecycleHeld(object)) return;
    if (enabled) {
        if (object.activeInHierarchy_) activateComponent(c);
    } else {
        deactivateComponent(c, false);
    }
}

void World::runPendingStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(pendingStarts_);
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            c->startQueued_ = false;
            if (c->started_ || !c->activeAndEnabled_) continue;
            c->started_ = true;
            c->start();
            if (c->activeAndEnabled_) addToTicks(*c);
        }
    }
}

void World::endConstruction() {
    if (--constructionDepth_ > 0) return;
    std::vector<Ref<GameObject>> built;
    built.swap(constructed_);
    for (auto& ref : built)
        if (GameObject* o = ref.get()) o->constructing_ = false;
    for (auto& ref : built) {
        GameObject* o = ref.get();
        if (findable(o)) activateComponents(*o);
    }
}

// --- tick lists -------------------------------------------------------------

void World::addToTicks(Component& c) {
    for (size_t k = 0; k < idx(TickKind::Count); ++k) {
        if (!c.ticks(static_cast<TickKind>(k)) || c.tickIndex_[k] >= 0) continue;
        auto& list = ticks_[k];
        c.tickIndex_[k] = static_cast<int32_t>(list.items.size());
        list.items.push_back(&c);
    }
}

void World::removeFromTicks(Component& c) {
    for (size_t k = 0; k < idx(TickKind::Count); ++k) {
        int32_t at = c.tickIndex_[k];
        if (at < 0) continue;
        auto& list = ticks_[k];
        list.items[static_cast<size_t>(at)] = nullptr;
        list.holes = true;
        c.tickIndex_[k] = -1;
        if (!list.iterating) compact(static_cast<TickKind>(k));
    }
}

void World::compact(TickKind kind) {
    auto& list = ticks_[idx(kind)];
    if (!list.holes) return;
    size_t out = 0;
    for (Component* c : list.items) {
        if (!c) continue;
        c->tickIndex_[idx(kind)] = static_cast<int32_t>(out);
        list.items[out++] = c;
    }
    list.items.resize(out);
    list.holes = false;
}

void World::runTicks(TickKind kind, const std::function<void(Component&)>* beforeEach) {
    auto& list = ticks_[idx(kind)];
    list.iterating = true;
    const size_t count = list.items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list.items[i];
        if (!c) continue;
        if (beforeEach) (*beforeEach)(*c);
        switch (kind) {
        case TickKind::Update: c->update(); break;
        case TickKind::LateUpdate: c->lateUpdate(); break;
        case TickKind::FixedUpdate: c->fixedUpdate(); break;
        case TickKind::Gui: c->onGUI(); break;
        case TickKind::Count: break;
        }
        if (!c->ticks(kind) && c->tickIndex_[idx(kind)] >= 0) {
            list.items[static_cast<size_t>(c->tickIndex_[idx(kind)])] = nullptr;
            c->tickIndex_[idx(kind)] = -1;
            list.holes = true;
        }
    }
    list.iterating = false;
    compact(kind);
}

// --- destruction -------------------------------------------------------------

void World::flushDestroyed() {
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(destroyComponents_);
        for (auto& ref : components)
            if (Component* c = ref.get()) destroyNow(*c);
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyObjects_);
        for (auto& ref : objects)
            if (GameObject* o = ref.get()) destroyNow(*o);
    }
    // Keep the creation-order list short once many objects have gone.
    if (deadObjects_ > 64 && deadObjects_ > liveObjects_) {
        objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->orderIndex_ = i;
        deadObjects_ = 0;
    }
}

void World::markDying(GameObject& object) {
    object.dying_ = true;
    for (Transform* t : object.transform_.children()) markDying(t->gameObject());
}

// Callbacks below may create objects, or try to move children; dying
// objects refuse new parents and children, so the tree walked is the tree
// that was marked.
void World::disableTree(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) deactivateComponent(*object.components_[i], true);
    for (const Ref<GameObject>& child : childRefs(object))
        if (GameObject* c = child.get()) disableTree(*c);
}

void World::notifyDestroyTree(GameObject& object) {
    for (const Ref<GameObject>& child : childRefs(object))
        if (GameObject* c = child.get()) notifyDestroyTree(*c);
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.awoken_) c.onDestroy();
    }
}

std::vector<Ref<GameObject>> World::childRefs(const GameObject& object) {
    std::vector<Ref<GameObject>> children;
    children.reserve(object.transform_.children().size());
    for (Transform* t : object.transform_.children()) children.emplace_back(&t->gameObject());
    return children;
}

void World::releaseComponent(Component& c) {
    removeFromTicks(c);
    if (c.runningRoutines_ > 0) scheduler_.stopAllRoutines(c);
    SlotTable::components().release(c.slot_.index);
}

void World::freeTree(GameObject& object) {
    while (!object.transform_.children().empty()) freeTree(object.transform_.children().back()->gameObject());
    for (auto& c : object.components_) releaseComponent(*c);
    if (Transform* parent = object.transform_.parent()) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object.transform_), siblings.end());
        object.transform_.parent_ = nullptr;
    }
    SlotTable::objects().release(object.slot_.index);
    // Destroy the components before the object they point at.
    object.components_.clear();
    objects_[object.orderIndex_].reset();
    --liveObjects_;
    ++deadObjects_;
}

void World::destroyNow(GameObject& object) {
    if (object.dying_) return;
    Ref<GameObject> ref(&object);
    markDying(object);
    disableTree(object);
    notifyDestroyTree(object);
    if (GameObject* o = ref.get()) freeTree(*o);
}

void World::destroyNow(Component& c) {
    Ref<Component> ref(&c);
    deactivateComponent(c, true);
    if (c.awoken_ && ref.get()) c.onDestroy();
    if (!ref.get()) return;
    GameObject& object = *c.gameObject_;
    releaseComponent(c);
    auto& list = object.components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }), list.end());
}

void World::unloadScene() {
    // An onDestroy may spawn an object (a last explosion); it belongs to the
    // scene going away, so the sweep repeats until nothing of it is left.
    for (int pass = 0;; ++pass) {
        std::vector<Ref<GameObject>> roots;
        for (const auto& o : objects_)
            if (o && !o->dying_ && !o->transform_.parent() && !o->keepOnLoad_) roots.emplace_back(o.get());
        if (roots.empty()) break;
        if (pass == kUnloadPasses) {
            Log::error("Objects kept spawning others while their scene unloaded; the rest go without callbacks");
            for (auto& ref : roots)
                if (GameObject* o = ref.get()) freeTree(*o);
            break;
        }
        for (auto& ref : roots)
            if (GameObject* o = ref.get()) destroyNow(*o);
    }
    pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(),
                                        [](const Ref<Component>& r) { return !r; }),
                         pendingStarts_.end());
}

void World::clear() {
    for (const auto& o : objects_)
        if (o) o->keepOnLoad_ = false;
    unloadScene();
    flushDestroyed();
    // Whatever the last callbacks made goes too, its handles released with it.
    for (auto& o : objects_)
        if (o && !o->transform_.parent()) freeTree(*o);
    objects_.clear();
    deadObjects_ = 0;
}

}  // namespace engine
