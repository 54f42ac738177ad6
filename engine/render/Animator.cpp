/*
 * Steps through a controller's states and drives the current state's clip. advance() is the path
 * of each frame: it enters the default state if none was entered, takes at most one transition,
 * moves time_, fires the events passed and then samples the pose. The controller is held as const,
 * so the state name, time and parameter values live here. time_ keeps growing over the laps of a
 * looping clip and is wrapped only for events and pose.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    state_.clear();
    time_ = 0.0f;
    // Leaves the default state to be entered by the next start() or advance(), whichever comes
    // first.
    entered_ = false;
    if (!controller_) return;
    for (const auto& p : controller_->parameters()) values_[p.name] = p.defaultValue;
    state_ = controller_->defaultState();
}

// The setters and getBool() use the result of find() untested once this passes, because
// setController() made an entry for each parameter. Parameters therefore have to be added before
// the controller is handed over.
bool Animator::checkParameter(std::string_view name, ParameterKind kind) const {
    const AnimatorController::Parameter* p = controller_ ? controller_->parameter(name) : nullptr;
    if (!p || p->kind != kind) {
        Log::warning("Animator on '" + gameObject().name() + "' has no " +
                     (kind == ParameterKind::Bool ? "boolean" : "trigger") + " parameter named '" + std::string(name) +
                     "'");
        return false;
    }
    return true;
}

void Animator::setBool(std::string_view name, bool value) {
    if (checkParameter(name, ParameterKind::Bool)) values_.find(name)->second = value;
}

bool Animator::getBool(std::string_view name) const {
    if (!checkParameter(name, ParameterKind::Bool)) return false;
    return values_.find(name)->second;
}

void Animator::setTrigger(std::string_view name) {
    if (checkParameter(name, ParameterKind::Trigger)) values_.find(name)->second = true;
}

void Animator::resetTrigger(std::string_view name) {
    if (checkParameter(name, ParameterKind::Trigger)) values_.find(name)->second = false;
}

bool Animator::triggerSet(std::string_view name) const {
    auto it = values_.find(name);
    return it != values_.end() && it->second;
}

const AnimatorController::State* Animator::currentStateData() const {
    return controller_ ? controller_->state(state_) : nullptr;
}

float Animator::normalizedTime() const {
    const auto* s = currentStateData();
    const float len = s && s->clip ? s->clip->length() : 0.0f;
    // Not wrapped, so 2.5 seconds of a one-second clip give 2.5. A state without a clip, or with
    // one of no length, counts as played once, so an exit time of 1 lets it go at once.
    return len > 0.0f ? time_ / len : 1.0f;
}

void Animator::enter(const std::string& state, float time) {
    state_ = state;
    time_ = time;
    entered_ = true;
}

void Animator::play(std::string_view state, float normalized) {
    const auto* s = controller_ ? controller_->state(state) : nullptr;
    if (!s) {
        Log::warning("Animator on '" + gameObject().name() + "' has no state named '" + std::string(state) + "'");
        return;
    }
    const float len = s->clip ? s->clip->length() : 0.0f;
    enter(s->name, normalized * len);
    // Poses at once rather than at the next advance(). Starting at 0.5 of a two-second clip sets
    // time_ to 1, and the events before that are not fired.
    if (s->clip) s->clip->sample(gameObject(), time_);
}

bool Animator::takeTransition() {
    // Transitions are tried in the order they were added, and the first that passes wins.
    for (const auto& t : controller_->transitions()) {
        const bool any = t.from == AnimatorController::kAnyState;
        // An any-state transition is skipped while its target is already playing; otherwise a
        // condition that stays true would restart that state every frame.
        if (any ? t.to == state_ : t.from != state_) continue;
        if (t.exitTime && normalizedTime() < *t.exitTime) continue;
        bool ok = true;
        for (const auto& c : t.conditions) {
            auto it = values_.find(c.parameter);
            const bool v = it != values_.end() && it->second;
            if ((c.kind == AnimatorCondition::Kind::IfFalse) ? v : !v) {
                ok = false;
                break;
            }
        }
        // Tested before the triggers are cleared, so a transition to an unknown state uses none
        // up.
        if (!ok || !controller_->state(t.to)) continue;
        // A trigger is used up by the transition it lets through.
        for (const auto& c : t.conditions)
            if (c.kind == AnimatorCondition::Kind::Trigger) values_[c.parameter] = false;
        enter(t.to, 0.0f);
        return true;
    }
    return false;
}

void Animator::advance(float seconds) {
    if (!controller_) return;
    if (!entered_) enter(state_, 0.0f);
    // One transition per frame, as a chain of them would skip states unseen.
    takeTransition();
    // Looked up after the transition, so this frame's seconds are already played in the new state,
    // from its time 0.
    const auto* s = currentStateData();
    if (!s) return;
    const float before = time_;
    time_ += seconds * speed * s->speed;
    if (!s->clip) return;
    const float len = s->clip->length();
    GameObject& root = gameObject();
    Ref<GameObject> self(&root);
    // Time that stands still or runs backwards fires no events, but the pose below is still
    // sampled.
    if (time_ > before) {
        // An event fires when time passes it: in (from, to]. A lap's first
        // instant counts as passed when the lap begins, so an event at 0
        // fires on entering the state and on every lap of a looping clip.
        if (s->clip->loop() && len > 0.0f) {
            // Splits the step into laps. With len 1, going from 0.75 to 2.25 fires (0.75, 1], then
            // (-1, 1], then (-1, 0.25]. A step ending exactly on a lap's end stops there, and the
            // next one opens the new lap with its event at 0.
            float t = before;
            while (self.get() && !root.isDestroying()) {
                const float lapStart = std::floor(t / len) * len;
                const float from = t - lapStart;
                const float to = std::min(time_ - lapStart, len);
                s->clip->fireEvents(root, from == 0.0f ? -1.0f : from, to);
                if (time_ - lapStart <= len) break;
                t = lapStart + len;
            }
        } else {
            s->clip->fireEvents(root, before == 0.0f ? -1.0f : before, time_);
        }
    }
    // Handlers may have destroyed the object. The reference is tested first, as root must not be
    // touched once the object is gone.
    if (!self.get() || root.isDestroying()) return;
    // A looping clip wraps, so 2.25 with len 1 poses at 0.25, and -0.25 under a negative speed
    // poses at 0.75. Otherwise sample() clamps the time, which holds the last pose.
    const float pose = s->clip->loop() && len > 0.0f ? time_ - std::floor(time_ / len) * len : time_;
    s->clip->sample(root, pose);
}

void Animator::start() {
    // A play() made before start() has set entered_, so its state is kept. No events fire here;
    // one at time 0 waits for the first advance() that moves time forward.
    if (controller_ && !entered_) {
        enter(state_, 0.0f);
        if (const auto* s = currentStateData(); s && s->clip) s->clip->sample(gameObject(), 0.0f);
    }
}

void Animator::update() { advance(world().time().deltaTime()); }

}  // namespace engine
