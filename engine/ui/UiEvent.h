#pragma once
// A widget's event (a click, a new slider value): a list of listeners, each a
// function or a method called by name on a component, as a scene binds a
// button to "OnClick" with the argument "Play". A listener on a component
// that has been destroyed is skipped. Listeners added or removed while the
// event runs take effect the next time.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Arg.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for removeListener.
    int addListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    // Calls `method` on `target` by name, with the event's value if it has one.
    int addCall(Component& target, std::string method) {
        Ref<Component> ref(&target);
        return addListener([ref, method = std::move(method)](Args... args) {
            if (Component* c = ref.get()) {
                if constexpr (sizeof...(Args) == 0) {
                    c->call(method);
                } else {
                    c->call(method, Arg(args...));
                }
            }
        });
    }
    // Calls `method` on `target` by name with a fixed argument.
    int addCall(Component& target, std::string method, Arg argument) {
        Ref<Component> ref(&target);
        return addListener([ref, method = std::move(method), argument = std::move(argument)](Args...) {
            if (Component* c = ref.get()) c->call(method, argument);
        });
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const Entry& e : snapshot) e.listener(args...);
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
