#pragma once
// A widget event as a declared field: a level file binds it to a method of
// another object by name, as a button's click to "GameManger.showPausePage".
// The binding is checked when it is made: the object must have a component
// that answers to the method.

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// The first component of `object` that answers to `method`, or null.
Component* callReceiver(const GameObject& object, std::string_view method);
// What the object answers to, for the message when it lacks a method.
std::string receiverProblem(const GameObject& object, std::string_view method);

template <>
struct FieldTraits<UiEvent<>> {
    static constexpr FieldKind kind = FieldKind::Call;
    static FieldValue read(const UiEvent<>& m) {
        return CallTarget{nullptr, std::to_string(m.listenerCount()) + " listener(s)"};
    }
    // Adds the call to the event's listeners.
    static std::string write(UiEvent<>& m, const FieldValue& v) {
        auto* call = std::get_if<CallTarget>(&v);
        if (!call || !call->object) return "must name an object and a method";
        Component* receiver = callReceiver(*call->object, call->method);
        if (!receiver) return receiverProblem(*call->object, call->method);
        m.addCall(*receiver, call->method);
        return {};
    }
};

}  // namespace engine
