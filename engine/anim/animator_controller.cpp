/*
 * Builds the description of an animation state machine, whose parameters, states and any-state
 * transitions are appended in call order. The typed parameter adders fill in one parameter and
 * pass it to AddParameter, which returns the controller so that calls can be chained. Adding a
 * state or a transition returns a reference to the new element instead, for the caller to
 * configure in place. Names are not compared on insertion, and lookups scan the states from the
 * front.
 */
#include "engine/anim/animator_controller.h"

namespace engine {

AnimatorController& AnimatorController::AddParameter(AnimatorControllerParameter parameter) {
    parameters_.push_back(std::move(parameter));
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string n, float defaultValue) {
    AnimatorControllerParameter p;
    p.name = std::move(n);
    p.type = AnimatorControllerParameterType::Float;
    p.defaultFloat = defaultValue;
    return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddInt(std::string n, int defaultValue) {
    AnimatorControllerParameter p;
    p.name = std::move(n);
    p.type = AnimatorControllerParameterType::Int;
    p.defaultInt = defaultValue;
    return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddBool(std::string n, bool defaultValue) {
    AnimatorControllerParameter p;
    p.name = std::move(n);
    p.type = AnimatorControllerParameterType::Bool;
    p.defaultBool = defaultValue;
    return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddTrigger(std::string n) {
    AnimatorControllerParameter p;
    p.name = std::move(n);
    p.type = AnimatorControllerParameterType::Trigger;
    return AddParameter(std::move(p));
}

AnimatorState& AnimatorController::AddState(std::string n, AnimationClip clip) {
    // The container is a deque because appending to it leaves references to earlier states valid;
    // a vector could move them when it grows, while a builder still holds them.
    states_.emplace_back();
    AnimatorState& s = states_.back();
    s.name = std::move(n);
    // A plain state is stored as a blend of one motion at threshold 0, with blendParameter left
    // empty.
    s.motions.push_back({std::move(clip), 0});
    return s;
}

AnimatorState& AnimatorController::AddBlendTree(std::string n, std::string parameter,
                                                std::vector<BlendMotion> motions) {
    states_.emplace_back();
    AnimatorState& s = states_.back();
    s.name = std::move(n);
    s.blendParameter = std::move(parameter);
    s.motions = std::move(motions);
    return s;
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string destination) {
    anyStateTransitions_.emplace_back();
    anyStateTransitions_.back().destination = std::move(destination);
    return anyStateTransitions_.back();
}

const AnimatorState* AnimatorController::FindState(std::string_view n) const {
    // With duplicate names the state added first is found.
    for (const AnimatorState& s : states_)
        if (s.name == n) return &s;
    return nullptr;
}

AnimatorState* AnimatorController::FindState(std::string_view n) {
    for (AnimatorState& s : states_)
        if (s.name == n) return &s;
    return nullptr;
}

}  // namespace engine
