#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this), slot_(SlotTable::objects().acquire()) {}

GameObject::~GameObject() = default;

bool GameObject::isDestroying() const {
    // Only the root of a destroy is queued; the flush takes the tree as it is
    // then, so a child belongs to it for as long as it stays below.
    for (const Transform* t = &transform_; t; t = t->parent())
        if (t->gameObject().destroyQueued_ || t->gameObject().dying_) return true;
    return false;
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::error("Layer " + std::to_string(layer) + " of '" + name_ + "' is outside 0 to 31");
        return;
    }
    layer_ = layer;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active || dying_) return;
    activeSelf_ = active;
    world_.refreshActive(*this);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    c.slot_ = SlotTable::components().acquire();
    components_.push_back(std::move(component));
    world_.attachComponent(*this, c);
}

int GameObject::deliver(std::string_view method, const Arg& arg, bool recursive) {
    if (!activeInHierarchy_ || dying_) return 0;
    int receivers = 0;
    // By index: a receiver may add components while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->hasMethod(method)) continue;
        ++receivers;
        c->call(method, arg);
    }
    if (recursive) {
        for (const Ref<GameObject>& child : World::childRefs(*this))
            if (GameObject* o = child.get()) receivers += o->deliver(method, arg, true);
    }
    return receivers;
}

// Receivers the message could not reach because their object is inactive or
// being destroyed; only counted once a required message has reached no one.
int GameObject::unreachedReceivers(std::string_view method, bool recursive) const {
    int found = 0;
    if (!activeInHierarchy_ || dying_)
        for (const auto& c : components_)
            if (c->hasMethod(method)) ++found;
    if (recursive)
        for (const Transform* child : transform_.children()) found += child->gameObject().unreachedReceivers(method, true);
    return found;
}

void GameObject::sendMessage(std::string_view method, const Arg& arg, SendOptions options) {
    if (deliver(method, arg, false) > 0 || options != SendOptions::RequireReceiver) return;
    if (unreachedReceivers(method, false) > 0)
        Log::warning("Message '" + std::string(method) + "' not delivered: its receiver on '" + name_ + "' is " +
                     (dying_ ? "being destroyed" : "inactive"));
    else
        Log::error("Message '" + std::string(method) + "' has no receiver on '" + name_ + "'");
}

void GameObject::broadcastMessage(std::string_view method, const Arg& arg, SendOptions options) {
    if (deliver(method, arg, true) > 0 || options != SendOptions::RequireReceiver) return;
    if (int unreached = unreachedReceivers(method, true); unreached > 0)
        Log::warning("Broadcast '" + std::string(method) + "' not delivered under '" + name_ + "': " +
                     (unreached == 1 ? std::string("its receiver is on an inactive or dying object")
                                     : "its " + std::to_string(unreached) + " receivers are on inactive or dying objects"));
    else
        Log::error("Broadcast '" + std::string(method) + "' has no receiver under '" + name_ + "'");
}

}  // namespace engine
