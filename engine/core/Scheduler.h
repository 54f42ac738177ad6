#pragma once
// Delayed calls by name and the routines of components. Every entry is keyed
// to its owner's handle and checked again when it comes due, so a call or a
// routine never outlives its component, its object or its scene.
// Delayed calls and "seconds" waits follow scaled game time: with a time scale
// of 0 they wait.

#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"

namespace engine {

class Time;

struct RoutineId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool operator==(const RoutineId&) const = default;
};

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs `routine` at once up to its first wait; `name` lets stopRoutine(name) find it.
    RoutineId startRoutine(Component& owner, Coroutine routine, std::string name = {});
    bool isRunning(RoutineId id) const;
    void stopRoutine(RoutineId id);
    void stopRoutines(const Component& owner, std::string_view name);
    void stopAllRoutines(const Component& owner);

    // The most times one repeating call fires in a frame.
    static constexpr int kMaxRepeatsPerFrame = 100;
    // Calls `method` on `owner` by name after `delay` seconds of game time, and
    // then every `repeatRate` seconds when repeatRate > 0. A period shorter than
    // a frame fires as many times as periods went by, in time order with other
    // calls, up to kMaxRepeatsPerFrame in one frame; the periods beyond the cap
    // are dropped and the call keeps its phase, so a tiny period cannot hang a
    // frame nor fall ever further behind.
    void invoke(Component& owner, std::string method, double delay, double repeatRate = 0.0);
    // Runs `action` after `delay` seconds of game time unless `owner` is gone by then.
    void schedule(GameObject& owner, double delay, std::function<void()> action);
    void cancelInvokes(const Component& owner);
    void cancelInvokes(const Component& owner, std::string_view method);
    bool isInvoking(const Component& owner, std::string_view method) const;
    bool isInvoking(const Component& owner) const;

    // Marks the start of a frame: what is scheduled from here on with no delay
    // waits for the next frame's pass.
    void beginFrame();
    // The frame loop's routine pass: delayed calls and timed waits that are due,
    // routines waiting for the next frame, and conditions that now hold.
    void runFrame();
    // After rendering: routines waiting for the end of the frame.
    void runEndOfFrame();

    size_t pendingCalls() const { return liveCalls_; }
    size_t runningRoutines() const { return liveTasks_; }

private:
    struct Task {
        Coroutine::Handle handle;
        Ref<Component> owner;
        std::string name;
        uint32_t generation = 0;
        bool live = false;
        bool resuming = false;
        bool stopRequested = false;
        RoutineId child;   // the routine this one awaits, if any
        RoutineId parent;  // the routine awaiting this one, if any
    };
    struct Call {
        Ref<Component> component;
        Ref<GameObject> object;
        std::string method;
        std::function<void()> action;
        double repeatRate = 0.0;
        uint64_t pass = 0;    // the runDue pass it last fired in
        int firedInPass = 0;  // how often it fired in that pass
        uint32_t generation = 0;
        bool live = false;
    };
    struct Due {
        double time;
        uint64_t sequence;
        uint32_t index;
        uint32_t generation;
        bool isCall;
        bool operator>(const Due& o) const {
            return time != o.time ? time > o.time : sequence > o.sequence;
        }
    };
    struct Parked {
        RoutineId id;
        long frame;
    };
    using DueQueue = std::priority_queue<Due, std::vector<Due>, std::greater<Due>>;

    RoutineId adopt(Component& owner, Coroutine::Handle handle, std::string name);
    void resume(RoutineId id);
    void park(RoutineId id);
    void finish(uint32_t index);
    bool taskAlive(RoutineId id) const;
    // Running now, or awaiting a child that is: its frame must not be freed yet.
    bool busy(RoutineId id) const;
    void finishParentIfStopped(RoutineId parent);
    void resumeParked(std::vector<Parked>& list, bool onlyEarlierFrames);
    uint32_t newCall();
    void killCall(uint32_t index);
    void runDue(DueQueue& queue, double now, uint64_t sequenceLimit);

    const Time& time_;
    std::vector<Task> tasks_;
    std::vector<uint32_t> freeTasks_;
    std::vector<Call> calls_;
    std::vector<uint32_t> freeCalls_;
    DueQueue scaled_;
    DueQueue realtime_;
    std::vector<Parked> nextFrame_;
    std::vector<Parked> endOfFrame_;
    std::vector<Parked> waitingOnCondition_;
    uint64_t sequence_ = 0;
    uint64_t frameSequence_ = 0;
    uint64_t passes_ = 0;
    size_t liveTasks_ = 0;
    size_t liveCalls_ = 0;
};

}  // namespace engine
