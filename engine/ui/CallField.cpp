/*
 * Looks up the component that answers a method name, and words the error for when none does.
 */
#include "engine/ui/CallField.h"

#include "engine/core/Component.h"

namespace engine {

Component* callReceiver(const GameObject& object, std::string_view method) {
    for (const auto& c : object.components())
        if (c->hasMethod(method)) return c.get();
    return nullptr;
}

std::string receiverProblem(const GameObject& object, std::string_view method) {
    std::string classes;
    // Components that share the one empty method table, compared by address, have nothing to call
    // and are left out.
    for (const auto& c : object.components())
        if (&c->methods() != &MethodTable::empty()) classes += (classes.empty() ? "" : ", ") + c->className();
    return "object '" + object.name() + "' has no method '" + std::string(method) + "'" +
           (classes.empty() ? " (none of its components is called by name)" : " (it carries " + classes + ")");
}

}  // namespace engine
