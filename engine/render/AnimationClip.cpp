/*
 * Stores keyframe curves and named events in time order and plays them back onto an object tree.
 * key() and event() insert at the sorted place, and length(), sample() and fireEvents() rely on
 * that order. Posing and event firing are separate const calls that remember no playback position,
 * so the caller supplies the times and does any looping.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

float AnimationClip::length() const {
    // A negative length_, as it starts out, means the length is derived: keys ending at 1.5 and an
    // event at 2 give 2. An explicit 0 counts as set.
    if (length_ >= 0.0f) return length_;
    float last = 0.0f;
    for (const Curve& c : curves_)
        if (!c.keys.empty()) last = std::max(last, c.keys.back().time);
    for (const Event& e : events_) last = std::max(last, e.time);
    return last;
}

AnimationClip& AnimationClip::key(std::string path, AnimatedProperty property, float time, glm::vec3 value) {
    auto it = std::find_if(curves_.begin(), curves_.end(),
                           [&](const Curve& c) { return c.path == path && c.property == property; });
    if (it == curves_.end()) {
        curves_.push_back({std::move(path), property, {}});
        it = curves_.end() - 1;
    }
    // upper_bound puts a key after those of equal time, so two keys at time 1 both stay and make a
    // jump: sampling at exactly 1 gives the one added last.
    auto pos = std::upper_bound(it->keys.begin(), it->keys.end(), time,
                                [](float t, const Key& k) { return t < k.time; });
    it->keys.insert(pos, Key{time, value});
    return *this;
}

AnimationClip& AnimationClip::event(float time, std::string method, Arg arg) {
    auto pos = std::upper_bound(events_.begin(), events_.end(), time,
                                [](float t, const Event& e) { return t < e.time; });
    events_.insert(pos, Event{time, std::move(method), std::move(arg)});
    return *this;
}

void AnimationClip::sample(GameObject& root, float time) const {
    time = std::clamp(time, 0.0f, length());
    for (const Curve& c : curves_) {
        if (c.keys.empty()) continue;
        Transform* target = c.path.empty() ? &root.transform() : root.transform().find(c.path);
        // A path that leads nowhere skips its own curve only; the others still pose their objects.
        if (!target) continue;
        glm::vec3 value;
        if (c.property == AnimatedProperty::Active) {
            // Steps: the last key at or before the time holds.
            value = c.keys.front().value;
            for (const Key& k : c.keys)
                if (k.time <= time) value = k.value;
            target->gameObject().setActive(value.x != 0.0f);
            continue;
        }
        auto next = std::upper_bound(c.keys.begin(), c.keys.end(), time,
                                     [](float t, const Key& k) { return t < k.time; });
        if (next == c.keys.begin()) {
            value = next->value;
        } else if (next == c.keys.end()) {
            value = c.keys.back().value;
        } else {
            const Key& a = *(next - 1);
            const Key& b = *next;
            float span = b.time - a.time;
            // Keys of 10 at time 1 and 20 at time 3, sampled at 1.5, give f = 0.25 and a value of
            // 12.5.
            float f = span > 0 ? (time - a.time) / span : 1.0f;
            value = a.value + (b.value - a.value) * f;
        }
        switch (c.property) {
        case AnimatedProperty::LocalPosition: target->setLocalPosition(value); break;
        case AnimatedProperty::LocalEulerAngles: target->setLocalEulerAngles(value); break;
        case AnimatedProperty::LocalScale: target->setLocalScale(value); break;
        case AnimatedProperty::Active: break;
        }
    }
}

void AnimationClip::fireEvents(GameObject& root, float from, float to) const {
    Ref<GameObject> ref(&root);
    for (const Event& e : events_) {
        // Leaving out `from` and including `to` lets back-to-back calls share a boundary: with (0,
        // 0.5] and then (0.5, 1], an event at 0.5 fires once.
        if (e.time <= from || e.time > to) continue;
        // A handler may destroy the object; later events then have nowhere to go.
        GameObject* target = ref.get();
        if (!target || target->isDestroying()) return;
        target->sendMessage(e.method, e.arg);
    }
}

}  // namespace engine
