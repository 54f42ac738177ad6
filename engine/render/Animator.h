#pragma once
// Plays an AnimatorController on its object: it starts in the default state,
// follows transitions as the game sets boolean parameters and fires triggers,
// and poses the object tree from the current state's clip each frame during
// the update pass (game time, so a time scale of 0 stops it). Disabling the
// animator freezes the pose where it is; enabling it again carries on.
// A parameter name the controller does not have logs a warning and changes nothing.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/AnimatorController.h"

namespace engine {

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) { setController(std::move(controller)); }

    float speed = 1.0f;  // multiplies every state's speed

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Starts over in the controller's default state with its default parameters.
    void setController(std::shared_ptr<const AnimatorController> controller);

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    // A trigger stays set until a transition uses it, or until reset.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool triggerSet(std::string_view name) const;

    // Jumps to a state at once; an unknown state logs a warning.
    void play(std::string_view state, float normalizedTime = 0.0f);
    const std::string& currentState() const { return state_; }
    // Seconds played in the current state, and the same in plays of its clip.
    float stateTime() const { return time_; }
    float normalizedTime() const;

    // Advances by `seconds` (update() uses the frame's game time): transitions,
    // then time and the events it passes, then the pose.
    void advance(float seconds);

    void start() override;
    void update() override;

private:
    const AnimatorController::State* currentStateData() const;
    bool takeTransition();
    bool checkParameter(std::string_view name, ParameterKind kind) const;
    void enter(const std::string& state, float time);

    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, bool, std::less<>> values_;
    std::string state_;
    float time_ = 0.0f;
    bool entered_ = false;
};

}  // namespace engine
