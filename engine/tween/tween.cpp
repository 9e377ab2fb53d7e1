/*
 * Plays lists of timed steps on game objects. Handles and the component that does the playing
 * share one state per sequence through shared pointers, so a handle can still be read after the
 * component has dropped the state. The build calls append steps to it; the component's update, or
 * a call that completes the sequence, then advances it through them in order. Killing a sequence
 * through its handle only sets a flag, which the advancing loop checks after each step call and
 * the component later uses to sweep its list.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace engine {

namespace detail {

// Frame times are floats: five frames of 0.02 s fall a few nanoseconds short of 0.1 s. A step
// within this of its end has ended.
constexpr double kEndSlack = 1e-6;

// `steps[index]` is the step under way. Finished steps stay in the vector and `index` only grows,
// so no step plays twice.
struct SequenceState {
    Ref<GameObject> target;
    std::vector<TweenStep> steps;
    // Steps appended while a step of this sequence runs join after it returns.
    std::vector<TweenStep> appended;
    std::size_t index = 0;
    bool begun = false;           // `begin` of steps[index] ran
    double stepTime = 0;          // seconds into steps[index]
    double elapsed = 0;           // seconds played in all
    double duration = 0;          // seconds of every step
    std::uint64_t madeFrame = 0;  // frame count of the frame it may not play in
    bool unscaled = false;
    bool killed = false;
    bool complete = false;
    bool running = false;
    bool completeRequested = false;

    bool Over() const { return killed || complete; }

    // The duration counts at once, even while the step waits in `appended`. Growing `steps` during
    // a step could move the very function that is running.
    void Add(TweenStep step) {
        duration += std::max(0.0f, step.duration);
        (running ? appended : steps).push_back(std::move(step));
    }

    void Merge() {
        if (appended.empty()) return;
        for (auto& step : appended) steps.push_back(std::move(step));
        appended.clear();
    }

    // Runs one of the step's calls; false when the sequence must stop (killed, its object gone,
    // or the call threw).
    template <class F>
    bool Call(F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Exception in a tween step: {}", e.what()), target.get());
            killed = true;
        } catch (...) {
            Log::Error("Unknown exception in a tween step", target.get());
            killed = true;
        }
        // The step's function has returned, so `steps` may reallocate now, and the size check in
        // Advance sees the new steps on its next pass.
        Merge();
        return !killed && target;
    }

    // Plays `seconds` more (infinity: to the end).
    void Advance(double seconds) {
        // `running` blocks re-entry: a step that got back in here would play the list from inside
        // itself.
        if (Over() || running) return;
        running = true;
        double left = seconds;
        while (index < steps.size()) {
            // Read on each pass, so a request made by a step's closing `apply` gives the steps
            // after it endless time.
            if (completeRequested) left = std::numeric_limits<double>::infinity();
            if (!begun) {
                // Kept across frames, so `begin` runs once however many frames the step takes.
                begun = true;
                if (steps[index].begin && !Call([&] { steps[index].begin(); })) break;
            }
            const double length = std::max(0.0f, steps[index].duration);
            const double want = stepTime + left;
            // A step of length 0 passes even when no time is left, so jumps and calls run in the
            // frame that reaches them.
            if (want >= length - kEndSlack) {
                // Time beyond the end carries over: at 0.08 s into a 0.1 s step, 0.05 s more makes
                // `want` 0.13, so 0.03 s is left and `elapsed` grows by 0.02. Infinite time stays
                // infinite here, while `elapsed` still grows by finite amounts.
                left = std::max(0.0, want - length);
                elapsed += length - stepTime;
                stepTime = 0;
                begun = false;
                std::size_t at = index++;
                if (steps[at].apply && !Call([&] { steps[at].apply(1.0f); })) break;
                continue;
            }
            elapsed += left;
            stepTime = want;
            // A step that has begun but played no time, as with a time scale of 0, shows nothing
            // yet. Past this check `length` is larger than a positive `stepTime`, so the division
            // holds.
            if (stepTime > 0 && steps[index].apply) {
                auto progress = static_cast<float>(stepTime / length);
                Call([&] { steps[index].apply(progress); });
            }
            break;
        }
        running = false;
        // A sequence without steps completes on its first advance, and later appends do nothing. A
        // kill during the last step leaves `complete` unset.
        if (!killed && index >= steps.size() && appended.empty()) complete = true;
    }
};

}  // namespace detail

namespace {

Transform* TransformOf(const detail::SequenceState& s) {
    GameObject* object = s.target.get();
    return object ? &object->transform() : nullptr;
}

}  // namespace

// ---- Sequence ------------------------------------------------------------------------------

Sequence& Sequence::Append(TweenStep step) {
    if (IsActive()) state_->Add(std::move(step));
    return *this;
}

// Both functions share `from`, which `begin` fills when the step is reached. They hold the state
// by raw pointer because the state owns them: a shared pointer would make a cycle and the state
// would never be freed.
Sequence& Sequence::AppendMove(const Vector3& point, float seconds) {
    if (!IsActive()) return *this;
    auto* s = state_.get();
    auto from = std::make_shared<Vector3>();
    return Append({seconds,
                   [s, from] {
                       if (Transform* t = TransformOf(*s)) *from = t->position();
                   },
                   [s, from, point](float p) {
                       // From x 2 to x 10, a progress of 0.25 gives 2 + 8 * 0.25 = 4. At 1 the
                       // point itself is set, so rounding cannot leave the object slightly off.
                       if (Transform* t = TransformOf(*s))
                           t->SetPosition(p >= 1 ? point : *from + (point - *from) * p);
                   }});
}

Sequence& Sequence::AppendPosition(const Vector3& point) {
    if (!IsActive()) return *this;
    auto* s = state_.get();
    return Append({0, {}, [s, point](float) {
                       if (Transform* t = TransformOf(*s)) t->SetPosition(point);
                   }});
}

// The starting scale is read when the step begins, so a scale appended after another starts from
// where that one ended.
Sequence& Sequence::AppendScale(const Vector3& scale, float seconds) {
    if (!IsActive()) return *this;
    auto* s = state_.get();
    auto from = std::make_shared<Vector3>();
    return Append({seconds,
                   [s, from] {
                       if (Transform* t = TransformOf(*s)) *from = t->localScale;
                   },
                   [s, from, scale](float p) {
                       if (Transform* t = TransformOf(*s))
                           t->localScale = p >= 1 ? scale : *from + (scale - *from) * p;
                   }});
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // An empty callback is accepted and makes a step that does nothing.
    return Append({0, {}, [callback = std::move(callback)](float) {
                       if (callback) callback();
                   }});
}

Sequence& Sequence::AppendInterval(float seconds) {
    return Append({seconds, {}, {}});
}

Sequence& Sequence::SetUnscaled(bool unscaled) {
    if (IsActive()) state_->unscaled = unscaled;
    return *this;
}

void Sequence::Complete() {
    if (!IsActive()) return;
    if (state_->running) {
        // Called from one of its own steps: the loop under way runs to the end.
        state_->completeRequested = true;
        return;
    }
    // A step may destroy this handle, or disable the component and so clear its list; this copy
    // keeps the state alive until Advance returns.
    auto keep = state_;
    keep->Advance(std::numeric_limits<double>::infinity());
}

void Sequence::Kill() {
    if (state_) state_->killed = true;
}

bool Sequence::IsActive() const {
    return state_ && !state_->Over() && state_->target;
}

bool Sequence::IsComplete() const {
    return state_ && state_->complete;
}

float Sequence::Elapsed() const {
    return state_ ? static_cast<float>(state_->elapsed) : 0.0f;
}

float Sequence::Duration() const {
    return state_ ? static_cast<float>(state_->duration) : 0.0f;
}

GameObject* Sequence::target() const {
    return state_ ? state_->target.get() : nullptr;
}

// ---- Tween ---------------------------------------------------------------------------------

Sequence Tween::NewSequence(GameObject& target) {
    auto state = std::make_shared<detail::SequenceState>();
    state->target = &target;
    // Made between frames, it plays from the next one; made in a frame, from the one after.
    const World& world = target.world();
    // Made inside frame 10, it stores 10 and Update skips it until frame 11. Made between frames
    // at count 10, it stores 9, which the next Update does not match, so it plays at once.
    state->madeFrame = world.time().frameCount - (world.inFrame() ? 0 : 1);
    if (!target.activeInHierarchy()) {
        Log::Warning(fmt::format("A tween on the inactive object {} is not played", target.name()),
                     &target);
        // No component lists this state, so it lives only as long as the handles to it.
        state->killed = true;
        return Sequence(std::move(state));
    }
    Tweens* tweens = target.GetComponent<Tweens>();
    if (!tweens) tweens = target.AddComponent<Tweens>();
    if (!tweens->enabled()) tweens->SetEnabled(true);
    tweens->sequences_.push_back(state);
    return Sequence(std::move(state));
}

Sequence Tween::Move(GameObject& target, const Vector3& point, float seconds) {
    Sequence s = NewSequence(target);
    s.AppendMove(point, seconds);
    return s;
}

int Tween::KillAll(GameObject& target, bool complete) {
    Tweens* tweens = target.GetComponent<Tweens>();
    if (!tweens) return 0;
    int count = 0;
    // A copy, since completing runs steps that may add to the list or clear it. Sequences made by
    // those steps are neither killed nor counted.
    auto list = tweens->sequences_;
    for (auto& state : list) {
        Sequence s(state);
        if (!s.IsActive()) continue;
        ++count;
        // Completing comes first because a killed sequence would refuse it. One that completed
        // still reads complete after the kill.
        if (complete) s.Complete();
        s.Kill();
    }
    return count;
}

int Tween::ActiveCount(const GameObject& target) {
    Tweens* tweens = target.GetComponent<Tweens>();
    return tweens ? tweens->activeCount() : 0;
}

// ---- Tweens --------------------------------------------------------------------------------

int Tweens::activeCount() const {
    // Sequences that are over can stay listed until the next sweep, so the list's size may be too
    // high.
    return static_cast<int>(std::count_if(sequences_.begin(), sequences_.end(),
                                          [](const auto& s) { return !s->Over() && s->target; }));
}

void Tweens::Update() {
    const TimeState& time = world().time();
    bool anyOver = false;
    updating_ = true;
    // By index: a step may add sequences here. Kills during the loop only mark, so every state
    // stays alive until the loop is done.
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        // The state is a heap object of its own, so this pointer holds even if a step adds a
        // sequence and the vector reallocates.
        detail::SequenceState* s = sequences_[i].get();
        if (!s->Over() && s->madeFrame != time.frameCount)
            s->Advance(s->unscaled ? time.unscaledDeltaTime : time.deltaTime);
        anyOver = anyOver || s->Over();
    }
    updating_ = false;
    if (anyOver) std::erase_if(sequences_, [](const auto& s) { return s->Over(); });
}

void Tweens::KillEverything() {
    for (auto& s : sequences_) s->killed = true;
    // While Update loops, the list must keep its entries; the sweep at the end of the loop removes
    // the marked ones.
    if (!updating_) sequences_.clear();
}

void Tweens::OnDisable() {
    KillEverything();
}

void Tweens::OnDestroy() {
    KillEverything();
}

}  // namespace engine
