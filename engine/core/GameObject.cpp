#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this), slot_(SlotTable::objects().acquire()) {}

GameObject::~GameObject() = default;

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

void GameObject::sendMessage(std::string_view method, const Arg& arg, SendOptions options) {
    if (deliver(method, arg, false) == 0 && options == SendOptions::RequireReceiver)
        Log::error("Message '" + std::string(method) + "' has no receiver on '" + name_ + "'");
}

void GameObject::broadcastMessage(std::string_view method, const Arg& arg, SendOptions options) {
    if (deliver(method, arg, true) == 0 && options == SendOptions::RequireReceiver)
        Log::error("Broadcast '" + std::string(method) + "' has no receiver under '" + name_ + "'");
}

}  // namespace engine
