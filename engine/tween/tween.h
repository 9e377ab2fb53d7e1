#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/object/component.h"

namespace engine {

class GameObject;
class Tweens;

/// One step of a sequence. `begin` runs when the step is reached (it may read the values the
/// step starts from); `apply` runs with the step's progress, from above 0 up to exactly 1 at its
/// end (linear easing). A step of no duration runs `begin` and `apply(1)` at once. Either may be
/// empty.
struct TweenStep {
    float duration = 0;
    std::function<void()> begin;
    std::function<void(float progress)> apply;
};

namespace detail {
struct SequenceState;
}

/// A handle to a sequence of steps run on one object. Made by `Tween::Sequence`; copies name the
/// same sequence. A handle whose sequence was killed, completed or never made reads inactive and
/// its calls do nothing (the build calls included).
///
/// Playing. A sequence plays by scaled game time (unscaled with `SetUnscaled`) from the first
/// frame after the one it was made in, in the Update phase: each frame it advances by the frame's
/// time and runs, in order, every step that time reaches: steps of no duration (a jump, a call)
/// run within that frame, a timed step shows its progress and ends exactly at 1. It ends after
/// its last step. Its end points are the values given when it was built: a move to a point goes
/// to that point wherever the object is when the move begins.
///
/// Several sequences on one object play side by side, in the order they were made; a new one does
/// not stop another. Deactivating the object (or disabling its `Tweens` component) and destroying
/// it kill every sequence on it: what was left never runs.
///
/// Callbacks and steps run on the main thread, inside the frame's Update phase or inside
/// `Complete`. They may build and kill sequences (this one included), deactivate or destroy the
/// object; the sequence stops at once when it is killed or its object goes. An exception escaping
/// a step is logged at error level and kills that sequence only.
class Sequence {
public:
    Sequence() = default;

    /// Moves the object's world position in a straight line to `point` over `seconds`, from
    /// where it stands when the step begins.
    Sequence& AppendMove(const Vector3& point, float seconds);
    /// Sets the world position at once.
    Sequence& AppendPosition(const Vector3& point);
    /// Scales the object (local scale) to `scale` over `seconds`.
    Sequence& AppendScale(const Vector3& scale, float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    /// Waits `seconds`.
    Sequence& AppendInterval(float seconds);
    /// Any other step (fades, colours, numbers).
    Sequence& Append(TweenStep step);
    /// Plays by unscaled real time: on while the time scale is 0.
    Sequence& SetUnscaled(bool unscaled = true);

    /// Jumps to the end: the step under way ends at 1, then every step left runs in order (each
    /// `begin` and `apply(1)`, the calls), within this call. Then the sequence is over.
    void Complete();
    /// Stops where it is; nothing more runs.
    void Kill();

    /// Made and neither killed nor over.
    bool IsActive() const;
    /// Ran its last step (by playing or by `Complete`).
    bool IsComplete() const;
    /// Seconds played so far, and all its steps' seconds.
    float Elapsed() const;
    float Duration() const;
    /// The object it plays on (nullptr once that is gone or for an empty handle).
    GameObject* target() const;

private:
    friend class Tweens;
    friend struct Tween;
    explicit Sequence(std::shared_ptr<detail::SequenceState> state) : state_(std::move(state)) {}

    std::shared_ptr<detail::SequenceState> state_;
};

/// Building sequences, the tweening library's static calls.
struct Tween {
    /// A new empty sequence on `target`, playing from the next frame (append its steps now). On
    /// an object that is not active in the hierarchy the sequence is killed at once (a warning is
    /// logged), as deactivation would have killed it.
    static Sequence NewSequence(GameObject& target);
    /// A sequence of one move.
    static Sequence Move(GameObject& target, const Vector3& point, float seconds);
    /// Kills (or completes first, when `complete`) every sequence on `target`; returns how many.
    static int KillAll(GameObject& target, bool complete = false);
    /// Sequences on `target` that are active.
    static int ActiveCount(const GameObject& target);
};

/// The component that plays an object's sequences; `Tween::NewSequence` adds it when the object
/// has none. Not for scene builders.
class Tweens : public Component {
public:
    int activeCount() const;

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct Tween;
    void KillEverything();

    std::vector<std::shared_ptr<detail::SequenceState>> sequences_;
    bool updating_ = false;
};

}  // namespace engine
