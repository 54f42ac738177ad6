#pragma once
// A thing in the scene: a name, a tag, a layer, an active flag, a transform
// and its components. Objects are created and destroyed through the World;
// hold them across frames as Ref<GameObject>, never as raw pointers.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Arg.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class World;

enum class SendOptions { RequireReceiver, DontRequireReceiver };

class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    // 0 to 31; see Layers for the names.
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }
    // Marked for destruction at the end of this frame (or already being
    // destroyed), itself or through an ancestor: its whole tree goes.
    bool isDestroying() const;
    // Grows with every object created; find-all results follow it.
    uint64_t creationSerial() const { return serial_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        attach(std::move(component));
        return result;
    }
    // The first component of type T (or derived from it) on this object; a
    // check costs a table read per component, see ComponentTypes.
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* typed = ComponentTypes::cast<T>(*c)) return typed;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* typed = ComponentTypes::cast<T>(*c)) found.push_back(typed);
        return found;
    }
    // Searches this object, then its children depth-first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* found = getComponent<T>()) return found;
        for (Transform* child : transform_.children())
            if (auto* found = child->gameObject().getComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collectInChildren(found, includeInactive);
        return found;
    }
    // Searches this object, then its ancestors.
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* found = t->gameObject().getComponent<T>()) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls `method` on every component of this object that has it. An
    // inactive or dying object receives nothing; when a required message
    // reaches no one, the log says whether receivers were there but inactive.
    void sendMessage(std::string_view method, const Arg& arg = {},
                     SendOptions options = SendOptions::RequireReceiver);
    // The same, on this object and every active object below it.
    void broadcastMessage(std::string_view method, const Arg& arg = {},
                          SendOptions options = SendOptions::RequireReceiver);

    uint32_t slotIndex() const { return slot_.index; }
    uint32_t slotGeneration() const { return slot_.generation; }

private:
    friend class World;
    friend class Transform;

    void attach(std::unique_ptr<Component> component);
    int deliver(std::string_view method, const Arg& arg, bool recursive);
    int unreachedReceivers(std::string_view method, bool recursive) const;
    template <class T>
    void collectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* typed = ComponentTypes::cast<T>(*c)) found.push_back(typed);
        for (Transform* child : transform_.children())
            child->gameObject().collectInChildren(found, includeInactive);
    }

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    SlotTable::Slot slot_;
    uint64_t serial_ = 0;
    size_t orderIndex_ = 0;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool constructing_ = false;
    bool keepOnLoad_ = false;
    bool destroyQueued_ = false;
    bool dying_ = false;
};

}  // namespace engine
