#pragma once
// Resumable routines of a component, as C++20 coroutines. A routine runs at
// once up to its first co_await, then resumes when its awaitable says:
//   co_await nextFrame();          the next frame's routine pass
//   co_await seconds(0.5);         after 0.5 s of scaled game time (paused while the time scale is 0)
//   co_await realtimeSeconds(1);   after 1 s of unscaled time
//   co_await endOfFrame();         after this frame's rendering
//   co_await until([&]{ ... });    once the condition holds (polled each frame)
//   co_await otherRoutine();       once that routine, started as a child, has finished
// A routine belongs to its component and dies with it, with its object's
// deactivation, and with its scene.

#include <coroutine>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

enum class WaitKind : unsigned char { None, NextFrame, Seconds, RealtimeSeconds, EndOfFrame, Until, Child };

class Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitSeconds = 0.0;
        std::function<bool()> waitCondition;
        Handle waitChild;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the frame over to the scheduler, which destroys it when done.
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine inside another starts it as a child.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent) noexcept {
        parent.promise().waitKind = WaitKind::Child;
        parent.promise().waitChild = release();
    }
    void await_resume() const noexcept {}

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept { h.promise().waitKind = WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

struct EndOfFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept { h.promise().waitKind = WaitKind::EndOfFrame; }
    void await_resume() const noexcept {}
};

struct SecondsAwaiter {
    double seconds;
    bool realtime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept {
        h.promise().waitKind = realtime ? WaitKind::RealtimeSeconds : WaitKind::Seconds;
        h.promise().waitSeconds = seconds;
    }
    void await_resume() const noexcept {}
};

struct UntilAwaiter {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Coroutine::Handle h) noexcept {
        h.promise().waitKind = WaitKind::Until;
        h.promise().waitCondition = std::move(condition);
    }
    void await_resume() const noexcept {}
};

inline NextFrameAwaiter nextFrame() { return {}; }
inline EndOfFrameAwaiter endOfFrame() { return {}; }
// Seconds of scaled game time.
inline SecondsAwaiter seconds(double s) { return {s, false}; }
// Seconds of unscaled time: keeps running while the game is paused.
inline SecondsAwaiter realtimeSeconds(double s) { return {s, true}; }
// The condition is polled once a frame. A lambda written in place must
// capture only pointers, references or plain values (`[this]`, `[&]`): the
// compiler we build with destroys such a temporary twice when the routine is
// stopped while it waits. Keep a lambda that holds strings or other owning
// members in a named variable and pass that.
template <class Condition>
UntilAwaiter until(Condition&& condition) {
    static_assert(std::is_lvalue_reference_v<Condition> ||
                      std::is_trivially_destructible_v<std::remove_cvref_t<Condition>>,
                  "name a condition that owns resources before awaiting it (see until())");
    return {std::function<bool()>(std::forward<Condition>(condition))};
}

}  // namespace engine
