#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

/// A parameter of a controller with the value every animator using it starts from.
struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

/// `If` holds for a set trigger or a true bool, `IfNot` for a false bool; `Greater` and `Less`
/// compare a float or an integer with the threshold; `Equals` and `NotEqual` an integer.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

/// One test of a transition. A condition that names no parameter of the controller, or does not
/// suit the parameter's type, is reported when an animator takes the controller and never holds.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;

    static AnimatorCondition Trigger(std::string name) {
        return {AnimatorConditionMode::If, std::move(name), 0};
    }
    static AnimatorCondition Bool(std::string name, bool value) {
        return {value ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot, std::move(name),
                0};
    }
    static AnimatorCondition Greater(std::string name, float threshold) {
        return {AnimatorConditionMode::Greater, std::move(name), threshold};
    }
    static AnimatorCondition Less(std::string name, float threshold) {
        return {AnimatorConditionMode::Less, std::move(name), threshold};
    }
    static AnimatorCondition Equals(std::string name, int value) {
        return {AnimatorConditionMode::Equals, std::move(name), static_cast<float>(value)};
    }
    static AnimatorCondition NotEqual(std::string name, int value) {
        return {AnimatorConditionMode::NotEqual, std::move(name), static_cast<float>(value)};
    }
};

/// A move to `destination` when every condition holds and, with `hasExitTime`, when the source
/// state's normalised time passes `exitTime` in that frame (below 1 on a looping state: on every
/// loop at that fraction; otherwise once). A transition needs a condition or an exit time; one
/// with neither never fires. Triggers among its conditions are reset when it fires.
/// `duration` > 0 cross-fades for that many seconds: both states play, the events of each carry
/// its weight, and no other transition starts until the fade ends.
struct AnimatorStateTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
    /// For transitions from any state: whether it may restart the state it leads to.
    bool canTransitionToSelf = false;

    AnimatorStateTransition& AddCondition(AnimatorCondition c) {
        conditions.push_back(std::move(c));
        return *this;
    }
    AnimatorStateTransition& SetExitTime(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
    AnimatorStateTransition& SetDuration(float seconds) {
        duration = seconds;
        return *this;
    }
};

/// A clip of a blend tree and the parameter value at which it plays alone.
struct BlendMotion {
    AnimationClip clip;
    float threshold = 0;
};

/// A state plays one clip, or blends several by a float parameter: between two neighbouring
/// thresholds the two clips share the weight linearly, outside the range the end clip plays
/// alone. Blended clips advance together on one normalised time (the state's length is the
/// weighted mean of their lengths); each clip's events carry that clip's weight and a clip of
/// weight 0 raises none. A state loops when its first clip loops.
struct AnimatorState {
    std::string name;
    std::vector<BlendMotion> motions;
    std::string blendParameter;
    float speed = 1;
    /// Checked in order after the transitions from any state.
    std::deque<AnimatorStateTransition> transitions;

    /// The returned reference stays valid while the state lives.
    AnimatorStateTransition& AddTransition(std::string destination) {
        transitions.emplace_back();
        transitions.back().destination = std::move(destination);
        return transitions.back();
    }
};

/// A controller as scene builders describe it in code; many animators may share one (hold it
/// in a `std::shared_ptr<const AnimatorController>`). Finish it before giving it to an animator:
/// an animator reads it when it first needs it, and again only when it is given another one.
class AnimatorController {
public:
    std::string name;
    /// The state animators enter first; empty means the first state added.
    std::string defaultState;

    AnimatorController& AddParameter(AnimatorControllerParameter parameter);
    AnimatorController& AddFloat(std::string name, float defaultValue = 0);
    AnimatorController& AddInt(std::string name, int defaultValue = 0);
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddTrigger(std::string name);

    /// References returned here stay valid while the controller lives.
    AnimatorState& AddState(std::string name, AnimationClip clip);
    AnimatorState& AddBlendTree(std::string name, std::string parameter,
                                std::vector<BlendMotion> motions);
    AnimatorStateTransition& AddAnyStateTransition(std::string destination);

    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    const std::deque<AnimatorState>& states() const { return states_; }
    const std::deque<AnimatorStateTransition>& anyStateTransitions() const {
        return anyStateTransitions_;
    }
    const AnimatorState* FindState(std::string_view name) const;
    AnimatorState* FindState(std::string_view name);

private:
    std::vector<AnimatorControllerParameter> parameters_;
    std::deque<AnimatorState> states_;
    std::deque<AnimatorStateTransition> anyStateTransitions_;
};

}  // namespace engine
