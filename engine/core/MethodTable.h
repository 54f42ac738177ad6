#pragma once
// The methods of a component class that may be called by name: delayed calls,
// messages, routines started by name and tween callbacks all look names up
// here. A class lists its own methods and names its base class's table, so a
// derived class answers to the names of its base too.
//
//   const engine::MethodTable& methods() const override {
//       static const engine::MethodTable table = engine::MethodTable::of<GameLevel>()
//           .method("late", &GameLevel::late)
//           .method("showBlast", &GameLevel::showBlast);   // a routine: returns Coroutine
//       return table;
//   }
//
// A method takes no argument or one (bool, int, float, std::string, a string
// view, GameObject* or Ref<GameObject>), and returns void or Coroutine.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/core/Arg.h"
#include "engine/core/Coroutine.h"

namespace engine {

class Component;

enum class CallStatus { Done, StartedRoutine, NoSuchMethod, BadArgument };

struct CallResult {
    CallStatus status = CallStatus::NoSuchMethod;
    Coroutine routine;  // set when the method is a routine
};

class MethodTable {
public:
    using Invoker = std::function<CallResult(Component&, const Arg&)>;

    struct Method {
        Invoker invoke;
        bool isRoutine = false;
        bool takesArgument = false;
    };

    explicit MethodTable(const MethodTable* base = nullptr) : base_(base) {}

    // Starts a table for class C; a class that derives from another
    // component class passes that class's table as `base` to keep its names.
    template <class C>
    static MethodTable of(const MethodTable* base = nullptr) {
        return MethodTable(base);
    }

    template <class C, class R, class... P>
    MethodTable& method(std::string name, R (C::*fn)(P...)) {
        static_assert(sizeof...(P) <= 1, "a method called by name takes at most one argument");
        static_assert(std::is_same_v<R, void> || std::is_same_v<R, Coroutine>,
                      "a method called by name returns void or Coroutine");
        // A routine outlives the call that starts it, so it must own its argument.
        static_assert(!std::is_same_v<R, Coroutine> ||
                          ((!std::is_reference_v<P> && !std::is_same_v<std::remove_cvref_t<P>, std::string_view>) && ...),
                      "a routine called by name takes its argument by value");
        Method m;
        m.isRoutine = std::is_same_v<R, Coroutine>;
        m.takesArgument = sizeof...(P) == 1;
        m.invoke = [fn](Component& target, const Arg& arg) -> CallResult {
            C& self = static_cast<C&>(target);
            if constexpr (sizeof...(P) == 0) {
                return finish<R>([&] { return (self.*fn)(); });
            } else {
                using Param = ArgParam<std::tuple_element_t<0, std::tuple<P...>>>;
                auto value = ArgConvert<Param>::from(arg);
                if (!value) return CallResult{CallStatus::BadArgument, {}};
                return finish<R>([&] { return (self.*fn)(*value); });
            }
        };
        methods_[std::move(name)] = std::move(m);
        return *this;
    }

    const Method* find(std::string_view name) const {
        auto it = methods_.find(name);
        if (it != methods_.end()) return &it->second;
        return base_ ? base_->find(name) : nullptr;
    }

    static const MethodTable& empty();

private:
    template <class R, class F>
    static CallResult finish(F&& call) {
        if constexpr (std::is_same_v<R, void>) {
            call();
            return CallResult{CallStatus::Done, {}};
        } else {
            return CallResult{CallStatus::StartedRoutine, call()};
        }
    }

    const MethodTable* base_;
    std::map<std::string, Method, std::less<>> methods_;
};

}  // namespace engine
