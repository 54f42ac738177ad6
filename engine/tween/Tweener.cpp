/*
 * Runs a list of tweens forward once per update, writing an interpolated value to an object's
 * transform or sending it as a message. The start methods fill a record and append it through
 * intake(), and update() steps each live record with advance(). Ending a tween is done by setting
 * its flag; erasing waits until no pass is running. Records started during a pass gather in a
 * second list that is merged afterwards, so the list being walked keeps its size and its elements
 * stay where they are.
 */
#include "engine/tween/Tweener.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

TweenId Tweener::valueTo(GameObject& owner, const ValueTween& tween) {
    Running t;
    t.kind = Kind::Value;
    // Incremented before use, so the first id is 1 and 0 stays free to mean no tween.
    t.id = ++lastId_;
    t.owner = Ref<GameObject>(&owner);
    t.callbackTarget = Ref<GameObject>(tween.callbackTarget ? tween.callbackTarget : &owner);
    // A single float travels in x; advance() sends only that component back out.
    t.from = glm::vec3(tween.from, 0, 0);
    t.to = glm::vec3(tween.to, 0, 0);
    t.delay = std::max(0.0, tween.delay);
    t.duration = std::max(0.0, tween.duration);
    t.ease = tween.ease;
    t.onUpdate = tween.onUpdate;
    t.onComplete = tween.onComplete;
    t.unscaled = tween.ignoreTimeScale;
    // Must be set here: advance() would otherwise replace the start value with the owner's
    // position.
    t.fromCaptured = true;
    t.startFrame = time_.frameCount();
    intake().push_back(std::move(t));
    return lastId_;
}

TweenId Tweener::addVector(Kind kind, GameObject& target, const VectorTween& tween, bool captureAtStart) {
    Running t;
    t.kind = kind;
    t.id = ++lastId_;
    t.owner = Ref<GameObject>(&target);
    t.callbackTarget = Ref<GameObject>(tween.callbackTarget ? tween.callbackTarget : &target);
    t.to = tween.value;
    t.delay = std::max(0.0, tween.delay);
    t.duration = std::max(0.0, tween.duration);
    t.ease = tween.ease;
    t.onComplete = tween.onComplete;
    t.unscaled = tween.ignoreTimeScale;
    // A "to" tween starts from wherever the object is when its delay ends.
    t.fromCaptured = !captureAtStart;
    t.startFrame = time_.frameCount();
    intake().push_back(std::move(t));
    return lastId_;
}

TweenId Tweener::scaleTo(GameObject& target, const VectorTween& tween) {
    return addVector(Kind::Scale, target, tween, true);
}

TweenId Tweener::scaleFrom(GameObject& target, const VectorTween& tween) {
    // Read before the next line overwrites it, since this scale is where the tween ends. The jump
    // happens now because advance() writes nothing until the delay is over.
    glm::vec3 current = target.transform().localScale();
    target.transform().setLocalScale(tween.value);
    const TweenId id = addVector(Kind::Scale, target, tween, false);
    // addVector() stored tween.value as the end, so both ends are set again here. back() is the
    // record just added, as intake() picks the same list for both calls. With a current scale of 1
    // and a value of 0, it runs from 0 to 1.
    intake().back().from = tween.value;
    intake().back().to = current;
    return id;
}

TweenId Tweener::moveTo(GameObject& target, const VectorTween& tween) {
    return addVector(Kind::Position, target, tween, true);
}

TweenId Tweener::moveLocalTo(GameObject& target, const VectorTween& tween) {
    return addVector(Kind::LocalPosition, target, tween, true);
}

// Matches the object the tween runs on, not its callback target.
void Tweener::stop(GameObject& target) {
    for (auto& t : tweens_)
        if (t.owner.get() == &target) t.ended = true;
    for (auto& t : added_)
        if (t.owner.get() == &target) t.ended = true;
    // During a pass the flag is enough; erasing would shift the elements under the index in
    // update() and the reference held in advance().
    if (!updating_) prune();
}

void Tweener::stop(TweenId id) {
    if (id == 0) return;
    for (auto& t : tweens_)
        if (t.id == id) t.ended = true;
    for (auto& t : added_)
        if (t.id == id) t.ended = true;
    if (!updating_) prune();
}

// True also while a tween is delayed or held still, and during its own onComplete, because
// update() sets the flag only after advance() returns.
bool Tweener::isRunning(TweenId id) const {
    auto live = [id](const Running& t) { return t.id == id && !t.ended; };
    return id != 0 && (std::any_of(tweens_.begin(), tweens_.end(), live) ||
                       std::any_of(added_.begin(), added_.end(), live));
}

void Tweener::prune() {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Running& t) { return t.ended; }),
                  tweens_.end());
}

std::vector<Tweener::Running>& Tweener::intake() { return updating_ ? added_ : tweens_; }

// A tween whose owner is gone still counts until the next update() notices it.
size_t Tweener::running() const {
    auto live = [](const Running& t) { return !t.ended; };
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), live) +
                               std::count_if(added_.begin(), added_.end(), live));
}

bool Tweener::advance(size_t index, double dt) {
    // This reference outlives the callbacks below only because tweens they start go to added_,
    // leaving tweens_ unresized.
    Running& t = tweens_[index];
    GameObject* owner = t.owner.get();
    if (!owner) return false;
    // Paused game time or an inactive object: the tween holds still and says nothing.
    if (!owner->activeInHierarchy() || dt <= 0.0) return true;
    // Made during this frame's update or routines: this frame's time had
    // passed before it began, as for a delayed call.
    if (t.startFrame == time_.frameCount()) return true;
    t.elapsed += dt;
    if (t.elapsed < t.delay) return true;
    Transform& tr = owner->transform();
    if (!t.fromCaptured) {
        t.from = t.kind == Kind::Scale           ? tr.localScale()
                 : t.kind == Kind::LocalPosition ? tr.localPosition()
                                                 : tr.position();
        t.fromCaptured = true;
    }
    // Time past the delay counts towards the motion: with delay 0.5, duration 1 and elapsed 0.75,
    // progress is 0.25.
    double into = t.elapsed - t.delay;
    // A zero duration skips the division and finishes on the first step after the delay.
    float progress = t.duration <= 0.0 ? 1.0f : static_cast<float>(std::min(1.0, into / t.duration));
    float k = progress >= 1.0f ? 1.0f : applyEase(t.ease, progress);
    // The last step uses the end value itself, so neither rounding nor the easing curve can leave
    // it slightly off.
    glm::vec3 value = progress >= 1.0f ? t.to : t.from + (t.to - t.from) * k;
    switch (t.kind) {
    case Kind::Value:
        if (!t.onUpdate.empty())
            if (GameObject* target = t.callbackTarget.get()) target->sendMessage(t.onUpdate, Arg(value.x));
        break;
    case Kind::Scale: tr.setLocalScale(value); break;
    case Kind::Position: tr.setPosition(value); break;
    case Kind::LocalPosition: tr.setLocalPosition(value); break;
    }
    if (progress < 1.0f) return true;
    // Stopped from inside its last value callback: no completion.
    if (t.ended) return false;
    if (!t.onComplete.empty())
        if (GameObject* target = t.callbackTarget.get()) target->sendMessage(t.onComplete);
    return false;
}

void Tweener::update() {
    const double dt = time_.deltaTime();
    const double realDt = time_.unscaledDeltaTime();
    // Callbacks may start tweens (they join after this pass) or stop them
    // (they end at once, even later in this pass).
    updating_ = true;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i].ended) continue;
        if (!advance(i, tweens_[i].unscaled ? realDt : dt)) tweens_[i].ended = true;
    }
    updating_ = false;
    prune();
    // Runs after updating_ is cleared and the list pruned; tweens started and stopped within the
    // same pass are dropped here.
    for (auto& t : added_)
        if (!t.ended) tweens_.push_back(std::move(t));
    added_.clear();
}

}  // namespace engine
