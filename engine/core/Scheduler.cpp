#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Sums of 1/60 s steps are not exact; a call due at 1 s must fire in frame 60.
constexpr double kSlack = 1e-9;
}  // namespace

Scheduler::~Scheduler() {
    for (auto& t : tasks_)
        if (t.live && t.handle) t.handle.destroy();
}

// --- routines ----------------------------------------------------------------

RoutineId Scheduler::adopt(Component& owner, Coroutine::Handle handle, std::string name) {
    uint32_t index;
    if (!freeTasks_.empty()) {
        index = freeTasks_.back();
        freeTasks_.pop_back();
    } else {
        index = static_cast<uint32_t>(tasks_.size());
        tasks_.emplace_back();
    }
    Task& t = tasks_[index];
    t.handle = handle;
    t.owner = Ref<Component>(&owner);
    t.name = std::move(name);
    t.live = true;
    t.resuming = false;
    t.stopRequested = false;
    t.child = {};
    t.parent = {};
    ++t.generation;
    ++liveTasks_;
    ++owner.runningRoutines_;
    return {index, t.generation};
}

RoutineId Scheduler::startRoutine(Component& owner, Coroutine routine, std::string name) {
    Coroutine::Handle handle = routine.release();
    if (!handle) return {};
    RoutineId id = adopt(owner, handle, std::move(name));
    resume(id);
    return id;
}

bool Scheduler::taskAlive(RoutineId id) const {
    return id.index < tasks_.size() && tasks_[id.index].live && tasks_[id.index].generation == id.generation;
}

bool Scheduler::isRunning(RoutineId id) const { return taskAlive(id) && !tasks_[id.index].stopRequested; }

bool Scheduler::busy(RoutineId id) const {
    for (RoutineId at = id; taskAlive(at); at = tasks_[at.index].child)
        if (tasks_[at.index].resuming) return true;
    return false;
}

void Scheduler::finishParentIfStopped(RoutineId parent) {
    if (taskAlive(parent) && tasks_[parent.index].stopRequested && !busy(parent)) finish(parent.index);
}

void Scheduler::finish(uint32_t index) {
    Task& t = tasks_[index];
    if (!t.live) return;
    Coroutine::Handle handle = t.handle;
    RoutineId child = t.child;
    RoutineId parent = t.parent;
    t.live = false;
    t.handle = {};
    if (Component* owner = t.owner.get()) --owner->runningRoutines_;
    t.owner.reset();
    t.name.clear();
    --liveTasks_;
    freeTasks_.push_back(index);
    // A routine stopped just as it began to await a child still holds that
    // child's frame, not yet handed to the scheduler.
    if (handle && handle.promise().waitChild) std::exchange(handle.promise().waitChild, {}).destroy();
    // Freeing the frame runs the destructors of the routine's locals, which
    // may stop other routines; the slot is already free by then.
    if (handle) handle.destroy();
    if (taskAlive(child)) stopRoutine(child);
    // A parent asked to stop while this child ran can go now.
    finishParentIfStopped(parent);
}

void Scheduler::stopRoutine(RoutineId id) {
    if (!taskAlive(id)) return;
    if (busy(id)) {
        // A routine cannot free its frame while it, or a child using its
        // locals, runs; it ends when that next waits.
        tasks_[id.index].stopRequested = true;
        return;
    }
    finish(id.index);
}

void Scheduler::stopRoutines(const Component& owner, std::string_view name) {
    for (uint32_t i = 0; i < tasks_.size(); ++i) {
        Task& t = tasks_[i];
        if (t.live && t.owner.get() == &owner && t.name == name) stopRoutine({i, t.generation});
    }
}

void Scheduler::stopAllRoutines(const Component& owner) {
    if (owner.runningRoutines_ == 0) return;
    for (uint32_t i = 0; i < tasks_.size(); ++i) {
        Task& t = tasks_[i];
        if (t.live && t.owner.get() == &owner) stopRoutine({i, t.generation});
    }
}

void Scheduler::resume(RoutineId id) {
    if (!taskAlive(id)) return;
    if (!tasks_[id.index].owner.get()) {
        finish(id.index);
        return;
    }
    Coroutine::Handle handle = tasks_[id.index].handle;
    handle.promise().waitKind = WaitKind::None;
    tasks_[id.index].resuming = true;
    handle.resume();
    // The routine may have started others, so tasks_ may have moved.
    Task& t = tasks_[id.index];
    t.resuming = false;
    if (t.stopRequested || handle.done()) {
        finish(id.index);
        return;
    }
    park(id);
}

void Scheduler::park(RoutineId id) {
    Task& t = tasks_[id.index];
    auto& promise = t.handle.promise();
    switch (promise.waitKind) {
    case WaitKind::None:
    case WaitKind::NextFrame: nextFrame_.push_back({id, time_.frameCount()}); break;
    case WaitKind::Seconds:
        scaled_.push({time_.time() + promise.waitSeconds, sequence_++, id.index, id.generation, false});
        break;
    case WaitKind::RealtimeSeconds:
        realtime_.push({time_.unscaledTime() + promise.waitSeconds, sequence_++, id.index, id.generation, false});
        break;
    case WaitKind::EndOfFrame: endOfFrame_.push_back({id, time_.frameCount()}); break;
    case WaitKind::Until: waitingOnCondition_.push_back({id, time_.frameCount()}); break;
    case WaitKind::Child: {
        Coroutine::Handle childHandle = std::exchange(promise.waitChild, {});
        Component* owner = t.owner.get();
        RoutineId child = adopt(*owner, childHandle, {});
        tasks_[id.index].child = child;
        tasks_[child.index].parent = id;
        resume(child);
        if (!taskAlive(id)) return;
        if (tasks_[id.index].stopRequested) {
            finish(id.index);
            return;
        }
        if (!taskAlive(child)) {
            // The child ended at once: the parent goes on in the same pass.
            tasks_[id.index].child = {};
            resume(id);
            return;
        }
        tasks_[id.index].handle.promise().waitCondition = [this, child] { return !taskAlive(child); };
        tasks_[id.index].handle.promise().waitKind = WaitKind::Until;
        waitingOnCondition_.push_back({id, time_.frameCount()});
        break;
    }
    }
}

void Scheduler::resumeParked(std::vector<Parked>& list, bool onlyEarlierFrames) {
    std::vector<Parked> batch;
    batch.swap(list);
    const long frame = time_.frameCount();
    for (const Parked& p : batch) {
        if (onlyEarlierFrames && p.frame >= frame) {
            list.push_back(p);
        } else {
            resume(p.id);
        }
    }
}

// --- delayed calls -------------------------------------------------------------

uint32_t Scheduler::newCall() {
    uint32_t index;
    if (!freeCalls_.empty()) {
        index = freeCalls_.back();
        freeCalls_.pop_back();
    } else {
        index = static_cast<uint32_t>(calls_.size());
        calls_.emplace_back();
    }
    Call& c = calls_[index];
    ++c.generation;
    c.live = true;
    ++liveCalls_;
    return index;
}

void Scheduler::killCall(uint32_t index) {
    Call& c = calls_[index];
    if (!c.live) return;
    c.live = false;
    c.component.reset();
    c.object.reset();
    c.method.clear();
    c.action = nullptr;
    --liveCalls_;
    freeCalls_.push_back(index);
}

void Scheduler::invoke(Component& owner, std::string method, double delay, double repeatRate) {
    uint32_t index = newCall();
    Call& c = calls_[index];
    c.component = Ref<Component>(&owner);
    c.object = Ref<GameObject>(&owner.gameObject());
    c.method = std::move(method);
    c.repeatRate = repeatRate;
    scaled_.push({time_.time() + std::max(0.0, delay), sequence_++, index, c.generation, true});
}

void Scheduler::schedule(GameObject& owner, double delay, std::function<void()> action) {
    uint32_t index = newCall();
    Call& c = calls_[index];
    c.object = Ref<GameObject>(&owner);
    c.action = std::move(action);
    c.repeatRate = 0.0;
    scaled_.push({time_.time() + std::max(0.0, delay), sequence_++, index, c.generation, true});
}

void Scheduler::cancelInvokes(const Component& owner) {
    for (uint32_t i = 0; i < calls_.size(); ++i)
        if (calls_[i].live && !calls_[i].action && calls_[i].component.get() == &owner) killCall(i);
}

void Scheduler::cancelInvokes(const Component& owner, std::string_view method) {
    for (uint32_t i = 0; i < calls_.size(); ++i)
        if (calls_[i].live && !calls_[i].action && calls_[i].component.get() == &owner &&
            calls_[i].method == method)
            killCall(i);
}

bool Scheduler::isInvoking(const Component& owner, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.live && !c.action && c.component.get() == &owner && c.method == method;
    });
}

bool Scheduler::isInvoking(const Component& owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.live && !c.action && c.component.get() == &owner; });
}

// --- the frame passes ----------------------------------------------------------------

void Scheduler::runDue(DueQueue& queue, double now, uint64_t sequenceLimit) {
    // Entries made during this pass wait for the next frame, so a call that
    // schedules itself with no delay cannot spin.
    const uint64_t pass = ++passes_;
    while (!queue.empty()) {
        Due due = queue.top();
        if (due.time > now + kSlack || due.sequence >= sequenceLimit) break;
        queue.pop();
        if (!due.isCall) {
            resume({due.index, due.generation});
            continue;
        }
        if (due.index >= calls_.size()) continue;
        Call& c = calls_[due.index];
        if (!c.live || c.generation != due.generation) continue;
        if (!c.object.get() || (!c.action && !c.component.get())) {
            killCall(due.index);
            continue;
        }
        if (c.action) {
            auto action = std::move(c.action);
            killCall(due.index);
            action();
            continue;
        }
        Component* target = c.component.get();
        std::string method = c.method;
        if (c.repeatRate > 0.0) {
            if (c.pass != pass) {
                c.pass = pass;
                c.firedInPass = 0;
            }
            double next = due.time + c.repeatRate;
            if (++c.firedInPass < kMaxRepeatsPerFrame) {
                // A period that went by in this frame comes due in this pass,
                // keeping its place in time among the other calls.
                queue.push({next, next <= now + kSlack ? due.sequence : sequence_++, due.index, c.generation, true});
            } else {
                // Past the cap the missed periods are dropped; the call keeps
                // its phase and resumes with the first period still ahead.
                if (next <= now + kSlack) next += c.repeatRate * std::ceil((now + kSlack - next) / c.repeatRate);
                if (next <= now + kSlack) next = now + c.repeatRate;
                queue.push({next, sequence_++, due.index, c.generation, true});
            }
        } else {
            killCall(due.index);
        }
        target->call(method);
    }
}

void Scheduler::beginFrame() { frameSequence_ = sequence_; }

void Scheduler::runFrame() {
    // Only what was scheduled before this frame began comes due in this pass;
    // a routine that waits from inside the pass or from this frame's update
    // resumes in a later frame, never twice in one.
    runDue(scaled_, time_.time(), frameSequence_);
    runDue(realtime_, time_.unscaledTime(), frameSequence_);
    resumeParked(nextFrame_, true);
    std::vector<Parked> waiting;
    waiting.swap(waitingOnCondition_);
    const long frame = time_.frameCount();
    for (const Parked& p : waiting) {
        RoutineId id = p.id;
        if (!taskAlive(id)) continue;
        if (p.frame >= frame) {
            waitingOnCondition_.push_back(p);
            continue;
        }
        if (!tasks_[id.index].owner.get()) {
            finish(id.index);
            continue;
        }
        // The condition belongs to the routine's frame: keep the frame while it runs.
        tasks_[id.index].resuming = true;
        auto& condition = tasks_[id.index].handle.promise().waitCondition;
        const bool met = condition && condition();
        tasks_[id.index].resuming = false;
        if (tasks_[id.index].stopRequested) {
            finish(id.index);
        } else if (met) {
            resume(id);
        } else {
            waitingOnCondition_.push_back(p);
        }
    }
}

void Scheduler::runEndOfFrame() { resumeParked(endOfFrame_, false); }

}  // namespace engine
