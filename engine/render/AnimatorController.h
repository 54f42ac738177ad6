#pragma once
// The states an Animator moves between and why: named states that each play
// a clip, boolean and trigger parameters, and transitions that fire when
// their conditions hold (and, when given, once the state has played to its
// exit time). Built by content, shared by the animators that use it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AnimationClip.h"

namespace engine {

enum class ParameterKind { Bool, Trigger };

struct AnimatorCondition {
    enum class Kind { IfTrue, IfFalse, Trigger };
    std::string parameter;
    Kind kind = Kind::IfTrue;
    static AnimatorCondition isTrue(std::string p) { return {std::move(p), Kind::IfTrue}; }
    static AnimatorCondition isFalse(std::string p) { return {std::move(p), Kind::IfFalse}; }
    static AnimatorCondition trigger(std::string p) { return {std::move(p), Kind::Trigger}; }
};

class AnimatorController {
public:
    static constexpr const char* kAnyState = "";

    struct Parameter {
        std::string name;
        ParameterKind kind;
        bool defaultValue;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;  // may be null: the state holds the pose
        float speed;
    };
    struct Transition {
        std::string from;  // kAnyState: from every state but the target
        std::string to;
        std::vector<AnimatorCondition> conditions;
        // Normalised time of the source state (1 is one play of its clip)
        // before the transition may fire. A transition without conditions
        // always has one: 1 when none is given.
        std::optional<float> exitTime;
    };

    AnimatorController& addBool(std::string name, bool defaultValue = false);
    AnimatorController& addTrigger(std::string name);
    // The first state added is the default state.
    AnimatorController& addState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    AnimatorController& setDefaultState(std::string name);
    AnimatorController& addTransition(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                                      std::optional<float> exitTime = std::nullopt);

    // A controller of one state that plays `clip`.
    static std::shared_ptr<AnimatorController> single(std::shared_ptr<const AnimationClip> clip);

    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    const std::string& defaultState() const { return defaultState_; }
    const Parameter* parameter(std::string_view name) const;
    const State* state(std::string_view name) const;

private:
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::string defaultState_;
};

}  // namespace engine
