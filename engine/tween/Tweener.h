#pragma once
// Tweens: a value or an object's scale or position moving over time, in
// scaled game time (or in real time, for what moves on a paused screen). Callbacks are methods called by name on a target object
// (every component of it that has the method), with each value and at the end.
// A tween lives on its object: it pauses while the object is inactive, and
// ends without callbacks when the object is destroyed or stop() is called.
// Each tween started gets an id, so that whoever started it can stop it alone
// and leave the other tweens on the object running.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/tween/Easing.h"

namespace engine {

class GameObject;
class Time;

// Names one tween of a Tweener; 0 names none.
using TweenId = uint64_t;

struct ValueTween {
    float from = 0.0f;
    float to = 1.0f;
    double delay = 0.0;     // seconds before the first value
    double duration = 1.0;  // seconds from `from` to `to`
    Ease ease = Ease::EaseOutExpo;
    std::string onUpdate;    // called with each value, a float (an int method gets it rounded)
    std::string onComplete;  // called once after the last value
    GameObject* callbackTarget = nullptr;  // default: the object the tween runs on
    bool ignoreTimeScale = false;  // runs on while the game is paused (time scale 0)
};

struct VectorTween {
    glm::vec3 value{1.0f};  // the scale or position to go to (or to come from)
    double delay = 0.0;
    double duration = 1.0;
    Ease ease = Ease::EaseOutExpo;
    std::string onComplete;
    GameObject* callbackTarget = nullptr;
    bool ignoreTimeScale = false;  // runs on while the game is paused (time scale 0)
};

class Tweener {
public:
    explicit Tweener(const Time& time) : time_(time) {}

    TweenId valueTo(GameObject& owner, const ValueTween& tween);
    TweenId scaleTo(GameObject& target, const VectorTween& tween);
    // Jumps to tween.value at once and returns to the current scale.
    TweenId scaleFrom(GameObject& target, const VectorTween& tween);
    TweenId moveTo(GameObject& target, const VectorTween& tween);
    TweenId moveLocalTo(GameObject& target, const VectorTween& tween);
    // Ends every tween running on `target`, without callbacks.
    void stop(GameObject& target);
    // Ends that one tween, without callbacks; nothing when it has already ended.
    void stop(TweenId id);
    bool isRunning(TweenId id) const;
    void stopAll() {
        for (auto& t : tweens_) t.ended = true;
        added_.clear();
        if (!updating_) prune();
    }

    // The frame loop's tween pass, after routines and before late update.
    void update();
    size_t running() const;

private:
    enum class Kind : uint8_t { Value, Scale, Position, LocalPosition };
    struct Running {
        Kind kind;
        TweenId id = 0;
        Ref<GameObject> owner;
        Ref<GameObject> callbackTarget;
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        double delay = 0.0;
        double duration = 0.0;
        double elapsed = 0.0;
        Ease ease = Ease::EaseOutExpo;
        std::string onUpdate;
        std::string onComplete;
        bool fromCaptured = false;
        bool ended = false;
        bool unscaled = false;
        long startFrame = 0;  // a tween made during a frame first moves in the next one
    };
    TweenId addVector(Kind kind, GameObject& target, const VectorTween& tween, bool captureAtStart);
    // Moves one tween on; false when it has ended.
    bool advance(size_t index, double dt);
    void prune();
    // Where a new tween goes: straight into the list, or after the pass that is running.
    std::vector<Running>& intake();

    const Time& time_;
    std::vector<Running> tweens_;
    std::vector<Running> added_;
    bool updating_ = false;
    TweenId lastId_ = 0;
};

}  // namespace engine
