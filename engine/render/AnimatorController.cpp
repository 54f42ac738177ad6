/*
 * Builds the description of states, parameters and transitions that animators read, and looks its
 * entries up by name. The add methods append without checking names against each other, so a
 * transition may be added before its states. Lookups return the first match or null, so a repeated
 * name hides the later entry. The pointers lead into the vectors, and adding more entries may
 * invalidate them.
 */
#include "engine/render/AnimatorController.h"

#include <algorithm>

namespace engine {

AnimatorController& AnimatorController::addBool(std::string name, bool defaultValue) {
    parameters_.push_back({std::move(name), ParameterKind::Bool, defaultValue});
    return *this;
}

AnimatorController& AnimatorController::addTrigger(std::string name) {
    parameters_.push_back({std::move(name), ParameterKind::Trigger, false});
    return *this;
}

AnimatorController& AnimatorController::addState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
    // Copies the name before the next line moves it away.
    if (states_.empty()) defaultState_ = name;
    states_.push_back({std::move(name), std::move(clip), speed});
    return *this;
}

AnimatorController& AnimatorController::setDefaultState(std::string name) {
    defaultState_ = std::move(name);
    return *this;
}

AnimatorController& AnimatorController::addTransition(std::string from, std::string to,
                                                      std::vector<AnimatorCondition> conditions,
                                                      std::optional<float> exitTime) {
    // With neither condition nor exit time the transition would fire on the first frame, so it
    // waits for one full play.
    if (conditions.empty() && !exitTime) exitTime = 1.0f;
    transitions_.push_back({std::move(from), std::move(to), std::move(conditions), exitTime});
    return *this;
}

std::shared_ptr<AnimatorController> AnimatorController::single(std::shared_ptr<const AnimationClip> clip) {
    auto c = std::make_shared<AnimatorController>();
    // Read before clip is moved from; a null clip gives a state that only holds the pose.
    std::string name = clip ? clip->name() : "Default";
    c->addState(std::move(name), std::move(clip));
    return c;
}

const AnimatorController::Parameter* AnimatorController::parameter(std::string_view name) const {
    auto it = std::find_if(parameters_.begin(), parameters_.end(), [&](const Parameter& p) { return p.name == name; });
    return it == parameters_.end() ? nullptr : &*it;
}

const AnimatorController::State* AnimatorController::state(std::string_view name) const {
    auto it = std::find_if(states_.begin(), states_.end(), [&](const State& s) { return s.name == name; });
    return it == states_.end() ? nullptr : &*it;
}

}  // namespace engine
