/*
 * Binds a controller into flat, index-based tables and steps its state machine frame by frame.
 * Public calls first go through EnsureBound, which rebuilds the tables when the assigned
 * controller has changed, so swapping the shared pointer takes effect at the next call. Each
 * update turns frame time into an advance, moves one or two playing states, gathers poses and
 * events along the way, runs the poses, decides on a transition and then dispatches the events.
 * The tables hold raw pointers into the controller, which keepAlive_ must therefore own as long as
 * they are in use. Poses and event handlers can call back into the animator, so the step guards
 * against a destroyed animator and a replaced controller.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace engine {

namespace {

using Type = AnimatorControllerParameterType;

const char* TypeName(Type t) {
    switch (t) {
        case Type::Float:
            return "float";
        case Type::Int:
            return "integer";
        case Type::Bool:
            return "bool";
        case Type::Trigger:
            return "trigger";
    }
    return "?";
}

// Decides at bind time whether a condition can test a parameter of this type, so ConditionsHold
// can read the matching field without checking. Equality is limited to integers; a float parameter
// can only be tested with Greater or Less.
bool ConditionFits(AnimatorConditionMode mode, Type type) {
    switch (mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            return type == Type::Bool || type == Type::Trigger;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return type == Type::Float || type == Type::Int;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            return type == Type::Int;
    }
    return false;
}

// Keys of the once-per-animator warnings: a parameter hash and what went wrong with it.
enum WarnKind : std::int64_t { kMissing = 0, kMismatch = 1, kNoController = 2 };

// Packs hash and kind into one number: the kinds 0 to 2 fit in the two low bits, so hash 5 with
// kMismatch gives 5 * 4 + 1 = 21. Going through uint32 keeps a negative hash from sign-extending
// into the upper half.
std::int64_t WarnKey(int hash, WarnKind kind) {
    return (static_cast<std::int64_t>(static_cast<std::uint32_t>(hash)) << 2) | kind;
}

}  // namespace

// ---- binding ---------------------------------------------------------------------------------

bool Animator::EnsureBound() {
    // Compares the owning pointers, so assigning another controller, or null, triggers one rebuild
    // and later calls cost only this test.
    if (runtimeAnimatorController != keepAlive_) Bind();
    return bound_ != nullptr;
}

// Rebuilds every table from the assigned controller and ends in the default state. Faulty entries
// are logged and dropped or given a fallback here, so the per-frame code can index without checks.
// warned_ is kept, so a parameter warning already given is not repeated for the next controller.
void Animator::Bind() {
    // Set before anything else: the Rebind call at the end runs EnsureBound again, which would
    // recurse if the two pointers still differed.
    keepAlive_ = runtimeAnimatorController;
    bound_ = keepAlive_.get();
    params_.clear();
    states_.clear();
    anyTransitions_.clear();
    defaultState_ = -1;
    inTransition_ = false;
    current_ = {};
    next_ = {};
    if (!bound_) return;
    const AnimatorController& c = *bound_;

    for (const AnimatorControllerParameter& p : c.parameters()) {
        int hash = StringToHash(p.name);
        bool duplicate = std::any_of(params_.begin(), params_.end(),
                                     [&](const Param& q) { return q.hash == hash; });
        // The first entry keeps the slot. Skipping the later one means an index into params_ may
        // differ from the position in the controller's list, so indices must come from paramIndex.
        if (duplicate) {
            Log::Warning(fmt::format("Animator controller {} lists the parameter '{}' twice",
                                     c.name, p.name),
                         this);
            continue;
        }
        params_.push_back({hash, &p});
    }

    auto paramIndex = [&](const std::string& name) {
        for (std::size_t i = 0; i < params_.size(); ++i)
            if (params_[i].def->name == name) return static_cast<int>(i);
        return -1;
    };
    // Returns a position in the controller's list, which is also valid for states_ because the
    // loop below adds one entry per state, even for a state without clips. Of two equal names the
    // first wins.
    auto stateIndex = [&](const std::string& name) {
        for (std::size_t i = 0; i < c.states().size(); ++i)
            if (c.states()[i].name == name) return static_cast<int>(i);
        return -1;
    };
    // Resolves the names in a transition to indices and appends it to `out`, or logs and leaves it
    // out altogether. Order is kept, since EvaluateTransitions takes the first match.
    auto bindTransition = [&](const AnimatorStateTransition& t, const std::string& from,
                              std::vector<Transition>& out) {
        int dest = stateIndex(t.destination);
        if (dest < 0) {
            Log::Warning(fmt::format("Transition from {} leads to the unknown state '{}'", from,
                                     t.destination),
                         this);
            return;
        }
        // With no conditions ConditionsHold is true, and with no exit time ExitReached is true, so
        // such a transition would fire at every evaluation if it were let in.
        if (t.conditions.empty() && !t.hasExitTime) {
            Log::Warning(fmt::format("Transition from {} to {} has neither a condition nor an "
                                     "exit time and never fires",
                                     from, t.destination),
                         this);
            return;
        }
        Transition bound{&t, dest, {}};
        for (const AnimatorCondition& cond : t.conditions) {
            int p = paramIndex(cond.parameter);
            // One unusable condition drops the whole transition. Dropping just the condition would
            // loosen the test and let the transition fire too easily.
            if (p < 0 || !ConditionFits(cond.mode, params_[p].def->type)) {
                Log::Warning(fmt::format("Transition from {} to {} tests '{}', which {}; it never "
                                         "fires",
                                         from, t.destination, cond.parameter,
                                         p < 0 ? "is no parameter" : "does not suit that test"),
                             this);
                return;
            }
            bound.conditions.push_back({p, cond.mode, cond.threshold});
        }
        out.push_back(std::move(bound));
    };

    for (const AnimatorState& s : c.states()) {
        State st{&s, StringToHash(s.name), -1, {}, {}};
        if (!s.blendParameter.empty()) {
            st.blendParam = paramIndex(s.blendParameter);
            // A missing parameter is given the type Bool so that it falls into the same warning as
            // one of the wrong type. Integers are accepted too; BlendWeights converts them.
            Type t = st.blendParam >= 0 ? params_[st.blendParam].def->type : Type::Bool;
            if (t != Type::Float && t != Type::Int) {
                Log::Warning(fmt::format("Blend state {} needs a float parameter '{}'", s.name,
                                         s.blendParameter),
                             this);
                // With -1 the state still plays: BlendWeights then gives its first motion the full
                // weight.
                st.blendParam = -1;
            }
        }
        for (const BlendMotion& m : s.motions) {
            Motion motion{&m.clip, m.threshold, {}};
            detail::EventOrder(m.clip, motion.eventOrder);
            st.motions.push_back(std::move(motion));
        }
        // BlendWeights searches neighbouring pairs and needs ascending thresholds. Equal
        // thresholds keep the controller's order, which also decides which motion comes first when
        // there is no blend parameter.
        std::stable_sort(
            st.motions.begin(), st.motions.end(),
            [](const Motion& a, const Motion& b) { return a.threshold < b.threshold; });
        if (st.motions.empty())
            Log::Warning(fmt::format("Animator state {} has no clip", s.name), this);
        states_.push_back(std::move(st));
    }
    for (std::size_t i = 0; i < states_.size(); ++i)
        for (const AnimatorStateTransition& t : c.states()[i].transitions)
            bindTransition(t, c.states()[i].name, states_[i].transitions);
    for (const AnimatorStateTransition& t : c.anyStateTransitions())
        bindTransition(t, "any state", anyTransitions_);

    if (!states_.empty()) {
        // An empty default name means the first state; an unknown one is logged and falls back to
        // the first as well. Without states the index stays -1 and nothing plays.
        defaultState_ = c.defaultState.empty() ? 0 : stateIndex(c.defaultState);
        if (defaultState_ < 0) {
            Log::Warning(fmt::format("Animator controller {} has no default state '{}'", c.name,
                                     c.defaultState),
                         this);
            defaultState_ = 0;
        }
    }
    // Gives the parameters their default values and enters the default state; until here they hold
    // only zeros.
    Rebind();
}

void Animator::Rebind() {
    if (!EnsureBound()) return;
    for (Param& p : params_) {
        p.f = p.def->defaultFloat;
        p.i = p.def->defaultInt;
        // Triggers always start unset, whatever defaultBool says.
        p.b = p.def->type == Type::Bool && p.def->defaultBool;
    }
    inTransition_ = false;
    next_ = {};
    current_ = {};
    if (defaultState_ >= 0) Enter(current_, defaultState_, 0);
}

// Puts a slot at the start of a state without advancing it. The fresh flag makes the next
// StepPlaying count the start time itself as passed, so an event or exit time exactly there is not
// lost.
void Animator::Enter(Playing& p, int state, double normalizedTime) {
    p.state = state;
    p.normalized = normalizedTime;
    p.previous = normalizedTime;
    p.fresh = true;
    p.wasFresh = true;
}

// ---- parameters ------------------------------------------------------------------------------

void Animator::Warn(std::int64_t key, std::string_view what) {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warning(what, this);
}

// Common gate of all parameter setters and getters: finds the parameter, checks that its type is
// `a` or `b`, and otherwise warns once and returns nullptr, on which setters do nothing and
// getters return false or 0. The pointer goes into params_ and is invalid after the next Bind.
Animator::Param* Animator::Access(int hash, std::string_view name, Type a, Type b, const char* op) {
    if (!EnsureBound()) {
        // Hash 0 is used for every parameter, so a missing controller is reported once and not
        // once per name.
        Warn(WarnKey(0, kNoController),
             fmt::format("Animator on {} has no controller", this->name()));
        return nullptr;
    }
    Param* found = nullptr;
    for (Param& p : params_)
        if (p.hash == hash && (name.empty() || p.def->name == name)) {
            found = &p;
            break;
        }
    std::string label =
        name.empty() ? (found ? found->def->name : fmt::format("#{}", hash)) : std::string(name);
    if (!found) {
        Warn(WarnKey(hash, kMissing),
             fmt::format("Animator on {}: parameter '{}' does not exist", this->name(), label));
        return nullptr;
    }
    if (found->def->type != a && found->def->type != b) {
        Warn(WarnKey(hash, kMismatch),
             fmt::format("Animator on {}: {} on the {} parameter '{}'", this->name(), op,
                         TypeName(found->def->type), label));
        return nullptr;
    }
    return found;
}

// Sets the same flag a bool uses; it stays set over any number of updates until Begin consumes it
// or it is reset.
void Animator::SetTrigger(std::string_view n) {
    if (Param* p = Access(StringToHash(n), n, Type::Trigger, Type::Trigger, "SetTrigger"))
        p->b = true;
}
void Animator::SetTrigger(int hash) {
    if (Param* p = Access(hash, {}, Type::Trigger, Type::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(std::string_view n) {
    if (Param* p = Access(StringToHash(n), n, Type::Trigger, Type::Trigger, "ResetTrigger"))
        p->b = false;
}
void Animator::ResetTrigger(int hash) {
    if (Param* p = Access(hash, {}, Type::Trigger, Type::Trigger, "ResetTrigger")) p->b = false;
}
void Animator::SetBool(std::string_view n, bool value) {
    if (Param* p = Access(StringToHash(n), n, Type::Bool, Type::Trigger, "SetBool")) p->b = value;
}
void Animator::SetBool(int hash, bool value) {
    if (Param* p = Access(hash, {}, Type::Bool, Type::Trigger, "SetBool")) p->b = value;
}
bool Animator::GetBool(std::string_view n) {
    Param* p = Access(StringToHash(n), n, Type::Bool, Type::Trigger, "GetBool");
    return p && p->b;
}
bool Animator::GetBool(int hash) {
    Param* p = Access(hash, {}, Type::Bool, Type::Trigger, "GetBool");
    return p && p->b;
}
// Takes float parameters only: on an integer parameter it warns and leaves the value alone, with
// no conversion.
void Animator::SetFloat(std::string_view n, float value) {
    if (Param* p = Access(StringToHash(n), n, Type::Float, Type::Float, "SetFloat")) p->f = value;
}
void Animator::SetFloat(int hash, float value) {
    if (Param* p = Access(hash, {}, Type::Float, Type::Float, "SetFloat")) p->f = value;
}
float Animator::GetFloat(std::string_view n) {
    Param* p = Access(StringToHash(n), n, Type::Float, Type::Float, "GetFloat");
    return p ? p->f : 0.0f;
}
float Animator::GetFloat(int hash) {
    Param* p = Access(hash, {}, Type::Float, Type::Float, "GetFloat");
    return p ? p->f : 0.0f;
}
void Animator::SetInteger(std::string_view n, int value) {
    if (Param* p = Access(StringToHash(n), n, Type::Int, Type::Int, "SetInteger")) p->i = value;
}
void Animator::SetInteger(int hash, int value) {
    if (Param* p = Access(hash, {}, Type::Int, Type::Int, "SetInteger")) p->i = value;
}
int Animator::GetInteger(std::string_view n) {
    Param* p = Access(StringToHash(n), n, Type::Int, Type::Int, "GetInteger");
    return p ? p->i : 0;
}
int Animator::GetInteger(int hash) {
    Param* p = Access(hash, {}, Type::Int, Type::Int, "GetInteger");
    return p ? p->i : 0;
}

// Asks without logging, unlike the getters, so it suits probing for optional parameters.
bool Animator::HasParameter(std::string_view n) {
    if (!EnsureBound()) return false;
    return std::any_of(params_.begin(), params_.end(),
                       [&](const Param& p) { return p.def->name == n; });
}

// ---- states ----------------------------------------------------------------------------------

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!EnsureBound()) {
        Warn(WarnKey(0, kNoController), fmt::format("Animator on {} has no controller", name()));
        return;
    }
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].def->name == stateName) {
            // Clearing the flag is enough to end a fade; next_ keeps its old content, so readers
            // must check the flag first.
            inTransition_ = false;
            Enter(current_, static_cast<int>(i), normalizedTime);
            return;
        }
    Log::Warning(fmt::format("Animator on {} has no state '{}'", name(), stateName), this);
}

void Animator::Play(int stateNameHash, float normalizedTime) {
    if (!EnsureBound()) {
        Warn(WarnKey(0, kNoController), fmt::format("Animator on {} has no controller", name()));
        return;
    }
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].hash == stateNameHash) {
            Play(states_[i].def->name, normalizedTime);
            return;
        }
    Log::Warning(fmt::format("Animator on {} has no state #{}", name(), stateNameHash), this);
}

void Animator::CrossFade(std::string_view stateName, float seconds) {
    // Without a positive duration there is nothing to fade over, and without a current state
    // nothing to fade from; Play then switches at once or logs the missing controller.
    if (seconds <= 0 || !EnsureBound() || current_.state < 0) {
        Play(stateName);
        return;
    }
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].def->name == stateName) {
            // A fade already running is cut short: its target becomes the source.
            if (inTransition_) current_ = next_;
            Enter(next_, static_cast<int>(i), 0);
            inTransition_ = true;
            fadeElapsed_ = 0;
            fadeDuration_ = seconds;
            return;
        }
    Log::Warning(fmt::format("Animator on {} has no state '{}'", name(), stateName), this);
}

// Fills `out` with one weight per motion, summing to 1. Below the lowest or above the highest
// threshold the end motion gets everything. Otherwise the two neighbours share: with thresholds 0,
// 2 and 6 and a value of 3, f is (3 - 2) / (6 - 2) = 0.25 and the weights are 0, 0.75 and 0.25.
void Animator::BlendWeights(const State& s, std::vector<float>& out) const {
    out.assign(s.motions.size(), 0.0f);
    if (s.motions.empty()) return;
    if (s.blendParam < 0 || s.motions.size() == 1) {
        out[0] = 1;
        return;
    }
    const Param& p = params_[s.blendParam];
    float v = p.def->type == Type::Int ? static_cast<float>(p.i) : p.f;
    const std::size_t last = s.motions.size() - 1;
    if (v <= s.motions[0].threshold) {
        out[0] = 1;
        return;
    }
    if (v >= s.motions[last].threshold) {
        out[last] = 1;
        return;
    }
    for (std::size_t i = 0; i < last; ++i) {
        float a = s.motions[i].threshold, b = s.motions[i + 1].threshold;
        // Two equal thresholds can never satisfy this test, so the division below has no zero
        // divisor.
        if (v >= a && v < b) {
            float f = (v - a) / (b - a);
            out[i] = 1 - f;
            out[i + 1] = f;
            return;
        }
    }
}

double Animator::StateLength(const State& s, const std::vector<float>& weights) const {
    double len = 0;
    for (std::size_t i = 0; i < s.motions.size(); ++i)
        len += static_cast<double>(weights[i]) * std::max(0.0f, s.motions[i].clip->length);
    return len;
}

bool Animator::StateLoops(const State& s) const {
    // The clip with the lowest threshold decides for the whole blend.
    return !s.motions.empty() && s.motions[0].clip->loop;
}

// Moves one playing state on and appends its poses and events to samples_ and pending_, which
// Advance has cleared. Progress is kept in passes, not seconds, so blended clips of different
// lengths stay in phase: 0.25 s in a state of 1.25 s at speed 1 adds 0.2 to each of them.
void Animator::StepPlaying(Playing& p, double advance, float stateWeight) {
    const State& s = states_[p.state];
    BlendWeights(s, weights_);
    const double len = StateLength(s, weights_);
    p.length = len;
    p.previous = p.normalized;
    // Remembers whether this step includes the start time; ExitReached reads it after the step,
    // when fresh is already false.
    p.wasFresh = p.fresh;
    p.fresh = false;
    const double step = advance * std::max(0.0f, s.def->speed);
    if (len > 0)
        p.normalized += step / len;
    else if (p.wasFresh)
        p.normalized = std::max(p.normalized, 1.0);  // an instant: over at its first step

    for (std::size_t i = 0; i < s.motions.size(); ++i) {
        const float w = weights_[i] * stateWeight;
        // A clip without weight gives neither pose nor events. This also silences the source state
        // in the last step of a fade, where its weight is 0.
        if (w <= 0) continue;
        const AnimationClip& clip = *s.motions[i].clip;
        // Seconds in the clip's own length, not wrapped for loops: 1.5 passes of a 2 s clip give
        // 3.
        const double from = p.previous * clip.length;
        const double to = p.normalized * clip.length;
        if (clip.sample) samples_.push_back({&clip, detail::ClipTime(clip, to), w});
        if (fireEvents)
            detail::CollectClipEvents(clip, s.motions[i].eventOrder, from, to, p.wasFresh, w,
                                      pending_);
    }
}

// All conditions must hold; an empty list holds, leaving the decision to the exit time. Reading
// the fields by mode relies on ConditionFits having matched mode and type in Bind.
bool Animator::ConditionsHold(const Transition& t) const {
    for (const Condition& c : t.conditions) {
        const Param& p = params_[c.param];
        const bool isInt = p.def->type == Type::Int;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                if (!p.b) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (p.b) return false;
                break;
            case AnimatorConditionMode::Greater:
                if (!(isInt ? static_cast<float>(p.i) > c.threshold : p.f > c.threshold))
                    return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(isInt ? static_cast<float>(p.i) < c.threshold : p.f < c.threshold))
                    return false;
                break;
            case AnimatorConditionMode::Equals:
                // The threshold is a float, so it is rounded to the nearest integer first: 2.6
                // tests for 3.
                if (p.i != static_cast<int>(std::lround(c.threshold))) return false;
                break;
            case AnimatorConditionMode::NotEqual:
                if (p.i == static_cast<int>(std::lround(c.threshold))) return false;
                break;
        }
    }
    return true;
}

// Tells whether the last step passed the exit time. It looks at that step only, so in a single
// pass conditions that come true after the exit point no longer fire the transition.
bool Animator::ExitReached(const Transition& t, const Playing& p) const {
    if (!t.def->hasExitTime) return true;
    // Converts the tolerance from seconds to passes; the lower bound on the length avoids dividing
    // by zero for an empty state.
    const double eps = detail::kClipEpsilon / std::max(p.length, 1e-3);
    // The range is open below and closed above. Starting at previous + eps continues exactly where
    // the last step's upper bound ended, so a point on the border counts once; a fresh state
    // starts slightly earlier to include its start time.
    const double lower = p.wasFresh ? p.previous - eps : p.previous + eps;
    const double upper = p.normalized + eps;
    const double exit = t.def->exitTime;
    if (StateLoops(states_[p.state]) && exit < 1) {
        // On every loop at the same fraction: the first such point after `lower`.
        double k = exit > lower ? 0.0 : std::floor(lower - exit) + 1.0;
        return exit + k <= upper;
    }
    return exit > lower && exit <= upper;
}

// Takes at most one transition, the first that qualifies. Exit times of any-state transitions are
// measured on the current state too.
void Animator::EvaluateTransitions() {
    if (current_.state < 0) return;
    for (const Transition& t : anyTransitions_) {
        // Otherwise an any-state transition on a bool that stays true would restart its own target
        // again and again.
        if (t.destination == current_.state && !t.def->canTransitionToSelf) continue;
        if (ConditionsHold(t) && ExitReached(t, current_)) {
            Begin(t);
            return;
        }
    }
    for (const Transition& t : states_[current_.state].transitions)
        if (ConditionsHold(t) && ExitReached(t, current_)) {
            Begin(t);
            return;
        }
}

void Animator::Begin(const Transition& t) {
    // Consumes just the triggers this transition tests; others stay set for later transitions.
    for (const Condition& c : t.conditions)
        if (params_[c.param].def->type == Type::Trigger) params_[c.param].b = false;
    if (t.def->duration > 0) {
        Enter(next_, t.destination, 0);
        inTransition_ = true;
        fadeElapsed_ = 0;
        fadeDuration_ = t.def->duration;
    } else {
        // Without a duration the target replaces the current state at once and no fade is started.
        Enter(current_, t.destination, 0);
    }
}

// Runs one step in a fixed order: advance, pose, transition, events. Since the transition comes
// before the events, a handler that asks for the current state may already see the new one.
void Animator::Advance(double advance) {
    if (!EnsureBound() || current_.state < 0) return;
    // Handlers may swap the controller; what this step read stays alive until it is done.
    std::shared_ptr<const AnimatorController> keep = keepAlive_;
    pending_.clear();
    samples_.clear();
    if (inTransition_) {
        // Fade time includes the animator's speed but not that of either state: at speed 2 a 0.5 s
        // fade takes 0.25 s.
        fadeElapsed_ += advance;
        // After 0.1 s of a 0.5 s fade the target weighs 0.2 and the source 0.8. The divisor is
        // above 0 because CrossFade and Begin start fades only with a positive duration.
        const float w = static_cast<float>(std::clamp(fadeElapsed_ / fadeDuration_, 0.0, 1.0));
        StepPlaying(current_, advance, 1 - w);
        StepPlaying(next_, advance, w);
        // The tolerance ends the fade on time when the summed frame times fall just short through
        // rounding. The target moves over with its step data, so its exit times can be tested in
        // this same update.
        if (fadeElapsed_ + detail::kClipEpsilon >= fadeDuration_) {
            current_ = next_;
            next_ = {};
            inTransition_ = false;
        }
    } else {
        StepPlaying(current_, advance, 1);
    }

    // Held locally so that it can still be read after a callback has destroyed the animator; no
    // member may be touched before it is checked.
    auto life = Life();
    for (const Sample& s : samples_) {
        try {
            s.clip->sample(gameObject(), static_cast<float>(s.time), s.weight);
        } catch (const std::exception& ex) {
            Log::Error(fmt::format("Exception in the pose of clip {} on {}: {}", s.clip->name,
                                   name(), ex.what()),
                       this);
        }
        if (!life->alive) return;
    }
    // No transition starts during a fade. The pointer test skips the evaluation if a pose function
    // caused another controller to be bound, since the step just made belongs to the old one.
    if (!inTransition_ && bound_ == keep.get()) EvaluateTransitions();

    if (pending_.empty()) return;
    // Merges the events of several clips and of both fading states into one time order; ties stay
    // in the order collected, the source state before the target.
    std::stable_sort(
        pending_.begin(), pending_.end(),
        [](const detail::PendingEvent& a, const detail::PendingEvent& b) { return a.at < b.at; });
    // Handlers may play states or deactivate the object; they work on the animator, not on
    // this list.
    std::vector<detail::PendingEvent> fire = std::move(pending_);
    for (const detail::PendingEvent& e : fire) {
        // Checked before each event, as the previous handler may have destroyed the animator or
        // deactivated its object; the remaining events are then dropped.
        if (!life->alive || !gameObject().activeInHierarchy()) break;
        handlers_.Dispatch(gameObject(), e.event);
    }
    // Hands the emptied buffer back so its memory is reused in the next update.
    if (life->alive) {
        fire.clear();
        pending_ = std::move(fire);
    }
}

// Computes the length from the parameters as they are now, so a changed blend value shows before
// the next step. It overwrites weights_, the scratch buffer shared with StepPlaying.
AnimatorStateInfo Animator::Info(const Playing& p) {
    AnimatorStateInfo info;
    if (p.state < 0) return info;
    const State& s = states_[p.state];
    BlendWeights(s, weights_);
    info.name = s.def->name;
    info.nameHash = s.hash;
    info.normalizedTime = p.normalized;
    info.length = static_cast<float>(StateLength(s, weights_));
    info.loop = StateLoops(s);
    info.speed = speed * s.def->speed;
    return info;
}

AnimatorStateInfo Animator::GetCurrentState() {
    if (!EnsureBound()) return {};
    return Info(current_);
}

AnimatorStateInfo Animator::GetNextState() {
    if (!EnsureBound() || !inTransition_) return {};
    return Info(next_);
}

// During a fade this means the source state; the target counts only once the fade is over.
bool Animator::IsInState(std::string_view stateName) {
    return EnsureBound() && current_.state >= 0 && states_[current_.state].def->name == stateName;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentClips() {
    std::vector<AnimatorClipInfo> out;
    if (!EnsureBound() || current_.state < 0) return out;
    const float w = inTransition_
                        ? static_cast<float>(std::clamp(fadeElapsed_ / fadeDuration_, 0.0, 1.0))
                        : 0.0f;
    auto add = [&](const Playing& p, float stateWeight) {
        const State& s = states_[p.state];
        BlendWeights(s, weights_);
        for (std::size_t i = 0; i < s.motions.size(); ++i)
            if (weights_[i] * stateWeight > 0)
                out.push_back({s.motions[i].clip->name, weights_[i] * stateWeight});
    };
    // Weights are the clip's blend share times the state's fade share: 0.75 in a source at 0.8
    // gives 0.6. Before the first step of a fade the target weighs 0, so its clips are not listed
    // yet.
    add(current_, 1 - w);
    if (inTransition_) add(next_, w);
    return out;
}

// ---- events ----------------------------------------------------------------------------------

int Animator::AddEventHandler(std::string functionName, const Component& owner,
                              AnimationEventHandlers::Handler handler) {
    return handlers_.Add(std::move(functionName), owner, std::move(handler));
}

void Animator::RemoveEventHandler(int id) {
    handlers_.Remove(id);
}

bool Animator::RaiseEvent(std::string_view functionName) {
    AnimationEvent e;
    e.functionName = std::string(functionName);
    return RaiseEvent(e);
}

// Dispatches at once, bypassing the pending list, so neither fireEvents nor the time order
// applies.
bool Animator::RaiseEvent(const AnimationEvent& e) {
    return handlers_.Dispatch(gameObject(), e);
}

// ---- hooks -----------------------------------------------------------------------------------

void Animator::OnEnable() {
    clock_.Reset();
}

void Animator::OnDisable() {
    clock_.Reset();
    // The object went inactive (not just this component): start over when it returns.
    if (!keepAnimatorStateOnDisable && !gameObject().activeInHierarchy()) Rebind();
}

// Runs the step even when the advance is 0: the pose is applied again and transitions without an
// exit time can fire. A negative speed is treated as 0, so nothing plays backwards.
void Animator::Update() {
    const double dt =
        clock_.Advance(world().time(), updateMode == AnimatorUpdateMode::UnscaledTime);
    Advance(dt * std::max(0.0f, speed));
}

}  // namespace engine
