#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_event_handlers.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/clip_playback.h"
#include "engine/object/component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

/// What a state of an animator is doing. `normalizedTime` counts passes (1.5 is halfway through
/// the second loop) and keeps growing after a single-pass clip has ended; `length` is the
/// state's length in seconds at its current blend; `speed` includes the animator's speed.
struct AnimatorStateInfo {
    std::string name;
    int nameHash = 0;
    double normalizedTime = 0;
    float length = 0;
    bool loop = false;
    float speed = 1;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

/// Plays a controller's state machine on its object.
///
/// Advancing: in the animator's own `Update` (so in the Update phase, in component order, only
/// while it is enabled and its object active), by the frame's scaled game time (unscaled with
/// `AnimatorUpdateMode::UnscaledTime`) times `speed` times the state's speed. A speed of 0 or
/// below holds the clips still; transitions whose conditions hold still fire. In each update the
/// playing state (both states during a cross-fade) advances, the pose functions run, then at
/// most one transition is taken (from any state first, then the state's own, in order), and last
/// the events passed in this update fire in time order. A state entered by a transition or by
/// `Play` starts at its start time and advances from the next update; events at that time fire
/// then.
///
/// Parameters can be set at any time, also while disabled or inactive; a name or hash the
/// controller lacks, or a setter of another type, is logged once per animator and ignored.
/// `SetBool` and `GetBool` also act on triggers. Triggers stay set until a transition that
/// tests them fires, or `ResetTrigger`.
///
/// Deactivating the object (not merely disabling the animator) resets it to the default state
/// with the controller's default values, unless `keepAnimatorStateOnDisable`; disabling the
/// component only pauses it. Events reach the components of the animator's own object (see
/// `AnimationEventHandlers`). Main thread only.
class Animator : public Component {
public:
    /// A stable hash of a parameter or state name (32-bit FNV-1a), for the by-hash calls.
    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= static_cast<unsigned char>(c);
            h *= 16777619u;
        }
        return static_cast<int>(h);
    }

    std::shared_ptr<const AnimatorController> runtimeAnimatorController;
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;
    /// False: clips advance and transitions fire, but no event is raised.
    bool fireEvents = true;

    // ---- parameters -------------------------------------------------------------------------
    void SetTrigger(std::string_view name);
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int hash);
    void SetBool(std::string_view name, bool value);
    void SetBool(int hash, bool value);
    bool GetBool(std::string_view name);
    bool GetBool(int hash);
    void SetFloat(std::string_view name, float value);
    void SetFloat(int hash, float value);
    float GetFloat(std::string_view name);
    float GetFloat(int hash);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int hash, int value);
    int GetInteger(std::string_view name);
    int GetInteger(int hash);
    bool HasParameter(std::string_view name);

    // ---- states -----------------------------------------------------------------------------
    /// Jumps to the state now (ending any cross-fade); an unknown name is logged and ignored.
    void Play(std::string_view stateName, float normalizedTime = 0);
    void Play(int stateNameHash, float normalizedTime = 0);
    /// Fades from the current state into `stateName` over `seconds`.
    void CrossFade(std::string_view stateName, float seconds);
    AnimatorStateInfo GetCurrentState();
    /// The state being faded into, or an empty info outside a cross-fade.
    AnimatorStateInfo GetNextState();
    bool IsInState(std::string_view stateName);
    bool IsInTransition() const { return inTransition_; }
    /// The clips of the current state (both states during a fade) with their weights.
    std::vector<AnimatorClipInfo> GetCurrentClips();
    /// Back to the default state with the controller's default values.
    void Rebind();
    bool hasController() const { return runtimeAnimatorController != nullptr; }

    // ---- events -----------------------------------------------------------------------------
    /// Registers `handler` for events named `functionName`; it lives as long as `owner`.
    int AddEventHandler(std::string functionName, const Component& owner,
                        AnimationEventHandlers::Handler handler);
    void RemoveEventHandler(int id);
    /// Delivers an event now as if a clip had raised it (weight 1 unless set in `e`).
    bool RaiseEvent(std::string_view functionName);
    bool RaiseEvent(const AnimationEvent& e);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Param {
        int hash;
        const AnimatorControllerParameter* def;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Condition {
        int param;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        const AnimatorStateTransition* def;
        int destination;
        std::vector<Condition> conditions;
    };
    struct Motion {
        const AnimationClip* clip;
        float threshold;
        std::vector<std::size_t> eventOrder;
    };
    struct State {
        const AnimatorState* def;
        int hash;
        int blendParam = -1;
        std::vector<Motion> motions;  // by threshold, for a blend
        std::vector<Transition> transitions;
    };
    struct Playing {
        int state = -1;
        double normalized = 0;
        double previous = 0;  // normalised time before the last step
        double length = 0;    // seconds, at the last step's blend
        bool fresh = true;    // the next step includes the start time
        bool wasFresh = true;
    };
    struct Sample {
        const AnimationClip* clip;
        double time;
        float weight;
    };

    bool EnsureBound();
    void Bind();
    void Enter(Playing& p, int state, double normalizedTime);
    void Warn(std::int64_t key, std::string_view what);
    Param* Access(int hash, std::string_view name, AnimatorControllerParameterType a,
                  AnimatorControllerParameterType b, const char* op);
    void BlendWeights(const State& s, std::vector<float>& out) const;
    double StateLength(const State& s, const std::vector<float>& weights) const;
    bool StateLoops(const State& s) const;
    void StepPlaying(Playing& p, double advance, float stateWeight);
    bool ConditionsHold(const Transition& t) const;
    bool ExitReached(const Transition& t, const Playing& p) const;
    void EvaluateTransitions();
    void Begin(const Transition& t);
    AnimatorStateInfo Info(const Playing& p);
    void Advance(double advance);

    std::shared_ptr<const AnimatorController> keepAlive_;  // the controller bound below
    const AnimatorController* bound_ = nullptr;
    std::vector<Param> params_;
    std::vector<State> states_;
    std::vector<Transition> anyTransitions_;
    int defaultState_ = -1;
    Playing current_;
    Playing next_;
    bool inTransition_ = false;
    double fadeElapsed_ = 0;
    double fadeDuration_ = 0;
    detail::FrameClock clock_;
    std::vector<detail::PendingEvent> pending_;
    std::vector<Sample> samples_;
    std::vector<float> weights_;
    std::vector<std::int64_t> warned_;
    AnimationEventHandlers handlers_;
};

}  // namespace engine
