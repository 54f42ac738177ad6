#pragma once
// The base of every behaviour attached to a game object. The engine calls the
// lifecycle hooks in the order written down in World.cpp; a class overrides
// only the hooks it needs, and a per-frame hook it does not override costs
// nothing after the first frame.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Arg.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Scheduler.h"

namespace engine {

class FieldTable;
class GameObject;
class Transform;
class World;
// Defined by the physics module.
struct Collision;
class Collider;

enum class TickKind : unsigned char { Update, LateUpdate, FixedUpdate, Gui, Count };

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Lifecycle. awake: once, when the object is first active. onEnable /
    // onDisable: each time the component becomes active and enabled in the
    // hierarchy, or stops being so. start: once, before the first update.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // Per-frame hooks. Do not call the base version from an override.
    virtual void update() { notTicked(TickKind::Update); }
    virtual void lateUpdate() { notTicked(TickKind::LateUpdate); }
    virtual void fixedUpdate() { notTicked(TickKind::FixedUpdate); }
    virtual void onGUI() { notTicked(TickKind::Gui); }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Contacts, delivered in the physics step that made them.
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    // The pointer went down or up on this object's collider.
    virtual void onPointerDown() {}
    virtual void onPointerUp() {}

    // The methods this class answers to by name.
    virtual const MethodTable& methods() const { return MethodTable::empty(); }
    // The fields a level file may set on this class (see FieldTable.h).
    virtual const FieldTable& fields() const;
    // The class name used in log lines ("GameLevel", "engine::Transform").
    std::string className() const;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and awake.
    bool isActiveAndEnabled() const { return activeAndEnabled_; }

    // Calls by name. An unknown name or an argument the method cannot take
    // logs an error naming the class and the method, and nothing happens.
    bool hasMethod(std::string_view method) const { return methods().find(method) != nullptr; }
    bool call(std::string_view method, const Arg& arg = {});
    void invoke(std::string_view method, double delaySeconds);
    void invokeRepeating(std::string_view method, double delaySeconds, double repeatSeconds);
    void cancelInvoke();
    void cancelInvoke(std::string_view method);
    bool isInvoking(std::string_view method) const;
    bool isInvoking() const;

    // Routines. Starting one on an inactive object logs an error.
    RoutineId startCoroutine(std::string_view method, const Arg& arg = {});
    RoutineId startCoroutine(Coroutine routine);
    void stopCoroutine(std::string_view method);
    void stopCoroutine(RoutineId id);
    void stopAllCoroutines();

    template <class T>
    T* getComponent() const;

    uint32_t slotIndex() const { return slot_.index; }
    uint32_t slotGeneration() const { return slot_.generation; }

private:
    friend class World;
    friend class GameObject;
    friend class Scheduler;
    friend class ComponentTypes;

    void notTicked(TickKind kind) { untickable_ |= static_cast<uint8_t>(1u << static_cast<unsigned>(kind)); }
    bool ticks(TickKind kind) const { return (untickable_ & (1u << static_cast<unsigned>(kind))) == 0; }
    RoutineId startRoutine(Coroutine routine, std::string name);
    void logCallError(std::string_view method, std::string_view problem) const;
    void logBadArgument(std::string_view method, const Arg& arg) const;

    static constexpr uint32_t kNoClassId = UINT32_MAX;

    GameObject* gameObject_ = nullptr;
    SlotTable::Slot slot_{UINT32_MAX, 0};
    int32_t tickIndex_[static_cast<size_t>(TickKind::Count)] = {-1, -1, -1, -1};
    uint32_t runningRoutines_ = 0;
    // This object's class in ComponentTypes, set on its first lookup.
    mutable uint32_t classId_ = kNoClassId;
    uint8_t untickable_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool activeAndEnabled_ = false;
    bool destroyQueued_ = false;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* ComponentTypes::cast(const Component& component) {
    static const uint32_t target = newTarget();
    uint32_t cls = component.classId_;
    if (cls == Component::kNoClassId) cls = registerClass(component);
    std::vector<int32_t>& row = rows_[target];
    if (cls >= row.size()) row.resize(cls + 1, kUnknown);
    auto* base = reinterpret_cast<char*>(const_cast<Component*>(&component));
    int32_t offset = row[cls];
    if (offset == kUnknown) {
        T* typed = dynamic_cast<T*>(const_cast<Component*>(&component));
        offset = typed ? static_cast<int32_t>(reinterpret_cast<char*>(typed) - base) : kNotA;
        row[cls] = offset;
    }
    return offset == kNotA ? nullptr : reinterpret_cast<T*>(base + offset);
}

template <class T>
T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}
}  // namespace engine
