#pragma once
// A short authored motion: keyframes of local position, rotation (Euler
// degrees, blended component by component, so a key of 360 spins a full
// turn), scale and the active flag of an object and of its descendants, named
// by a path of child names ("" for the animated object itself, "Turret/Gun"
// below it). Values between keys are linear; the active flag steps. Events
// call a method by name on the animated object when the clip passes them.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Arg.h"

namespace engine {

class GameObject;

enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale, Active };

class AnimationClip {
public:
    explicit AnimationClip(std::string name, bool loop = false) : name_(std::move(name)), loop_(loop) {}

    const std::string& name() const { return name_; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // Seconds; the time of the last key or event unless set longer or shorter.
    float length() const;
    void setLength(float seconds) { length_ = seconds; }

    AnimationClip& key(std::string path, AnimatedProperty property, float time, glm::vec3 value);
    AnimationClip& positionKey(std::string path, float time, glm::vec3 position) {
        return key(std::move(path), AnimatedProperty::LocalPosition, time, position);
    }
    AnimationClip& rotationKey(std::string path, float time, glm::vec3 eulerDegrees) {
        return key(std::move(path), AnimatedProperty::LocalEulerAngles, time, eulerDegrees);
    }
    AnimationClip& scaleKey(std::string path, float time, glm::vec3 scale) {
        return key(std::move(path), AnimatedProperty::LocalScale, time, scale);
    }
    AnimationClip& activeKey(std::string path, float time, bool active) {
        return key(std::move(path), AnimatedProperty::Active, time, glm::vec3(active ? 1.0f : 0.0f));
    }
    // Calls `method` by name on the animated object (every component that has it).
    AnimationClip& event(float time, std::string method, Arg arg = {});

    // Puts every animated object in its pose at `time` (seconds, clamped to the clip).
    void sample(GameObject& root, float time) const;
    // Fires the events with from < time <= to, in time order; no wrapping.
    void fireEvents(GameObject& root, float from, float to) const;

private:
    struct Key {
        float time;
        glm::vec3 value;
    };
    struct Curve {
        std::string path;
        AnimatedProperty property;
        std::vector<Key> keys;  // sorted by time
    };
    struct Event {
        float time;
        std::string method;
        Arg arg;
    };

    std::string name_;
    bool loop_;
    float length_ = -1.0f;
    std::vector<Curve> curves_;
    std::vector<Event> events_;  // sorted by time
};

}  // namespace engine
