/*
 * Finds methods by name in the table from `methods()` and runs them at once, after a delay, or as
 * routines. Immediate calls run here, while timers and routines are handed to the world's
 * scheduler together with this component. A failed lookup, a wrong argument or an inactive object
 * ends in a log line and a false or empty result. Whatever goes through the object, the world or
 * the log line needs `gameObject_` to be set first.
 */
#include "engine/core/Component.h"

#include "engine/core/FieldTable.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

std::string Component::className() const {
    // `typeid` on `*this` gives the most-derived class, so a subclass need not supply its own
    // name.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // `__cxa_demangle` allocates its result with malloc, hence `std::free` as the deleter. When it
    // fails, the mangled name is returned instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

const FieldTable& Component::fields() const { return FieldTable::none(); }

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }

void Component::setEnabled(bool enabled) { world().setComponentEnabled(*this, enabled); }

void Component::logCallError(std::string_view method, std::string_view problem) const {
    Log::error(className() + "." + std::string(method) + ": " + std::string(problem) + " (on '" +
               gameObject_->name() + "')");
}

void Component::logBadArgument(std::string_view method, const Arg& arg) const {
    logCallError(method, std::string("cannot take an argument of kind ") + std::string(argKindName(arg)));
}

bool Component::call(std::string_view method, const Arg& arg) {
    const MethodTable::Method* m = methods().find(method);
    if (!m) {
        logCallError(method, "no method of that name can be called");
        return false;
    }
    CallResult result = m->invoke(*this, arg);
    switch (result.status) {
    case CallStatus::Done: return true;
    // The result owns the coroutine frame and can't be copied, so it is moved on to
    // `startRoutine`.
    case CallStatus::StartedRoutine: startRoutine(std::move(result.routine), std::string(method)); return true;
    case CallStatus::BadArgument: logBadArgument(method, arg); return false;
    case CallStatus::NoSuchMethod: break;
    }
    return false;
}

// A repeat time of 0 stands for a single call, so both forms share the checks below.
void Component::invoke(std::string_view method, double delaySeconds) { invokeRepeating(method, delaySeconds, 0.0); }

void Component::invokeRepeating(std::string_view method, double delaySeconds, double repeatSeconds) {
    const MethodTable::Method* m = methods().find(method);
    if (!m) {
        logCallError(method, "cannot be invoked, no method of that name");
        return;
    }
    // The scheduler is given only a name and two times, so there would be no argument to pass when
    // the call comes due.
    if (m->takesArgument) {
        logCallError(method, "cannot be invoked, it takes an argument");
        return;
    }
    world().scheduler().invoke(*this, std::string(method), delaySeconds, repeatSeconds);
}

void Component::cancelInvoke() { world().scheduler().cancelInvokes(*this); }
void Component::cancelInvoke(std::string_view method) { world().scheduler().cancelInvokes(*this, method); }
bool Component::isInvoking(std::string_view method) const { return world().scheduler().isInvoking(*this, method); }
bool Component::isInvoking() const { return world().scheduler().isInvoking(*this); }

RoutineId Component::startCoroutine(std::string_view method, const Arg& arg) {
    const MethodTable::Method* m = methods().find(method);
    // Checked before invoking, so that a plain method isn't run just to find out that it yields no
    // routine.
    if (!m || !m->isRoutine) {
        logCallError(method, m ? "is not a routine" : "cannot be started, no routine of that name");
        return {};
    }
    CallResult result = m->invoke(*this, arg);
    if (result.status == CallStatus::BadArgument) {
        logBadArgument(method, arg);
        return {};
    }
    return startRoutine(std::move(result.routine), std::string(method));
}

RoutineId Component::startCoroutine(Coroutine routine) { return startRoutine(std::move(routine), {}); }

RoutineId Component::startRoutine(Coroutine routine, std::string name) {
    // Returning here destroys the routine with its frame. None of its body has run, because a
    // `Coroutine` is created suspended.
    if (!gameObject_->activeInHierarchy()) {
        logCallError(name.empty() ? "<routine>" : name, "routine not started, the object is inactive");
        return {};
    }
    return world().scheduler().startRoutine(*this, std::move(routine), std::move(name));
}

void Component::stopCoroutine(std::string_view method) { world().scheduler().stopRoutines(*this, method); }
void Component::stopCoroutine(RoutineId id) { world().scheduler().stopRoutine(id); }
void Component::stopAllCoroutines() { world().scheduler().stopAllRoutines(*this); }

}  // namespace engine
