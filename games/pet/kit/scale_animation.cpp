/*
 * Moves an object's scale to its shown or hidden target with one tween routine at a time. Show and
 * Hide pick the target and the matching stop test, and the object starts at its hidden scale.
 */
#include "games/pet/kit/scale_animation.h"

#include <fmt/format.h>

namespace pet {

using namespace engine;

namespace {
// The tween keeps a reference to its policy across frames, so the policies must live as long as
// the program.
const MoreA kGrow;
const MoreB kShrink;
}  // namespace

void ScaleAnimation::Start() {
    transform().localScale = _hideTarget;
}

void ScaleAnimation::Show() {
    StopRoutine(_tween);
    _tween = StartRoutine(Tween(_showTarget, kGrow));
}

void ScaleAnimation::Hide() {
    StopRoutine(_tween);
    Transform* parent = transform().parent();
    if (parent && !parent->gameObject().activeSelf()) return;
    _tween = StartRoutine(Tween(_hideTarget, kShrink));
}

Routine ScaleAnimation::Tween(Vector3 target, const IPolicy& policy) {
    Vector3& scale = transform().localScale;
    if (_time <= 0) {
        Log::Error(fmt::format("[ScaleAnimation] '{}': a tween of {} s ends at once",
                               gameObject().name(), _time),
                   this);
        scale = target;
        co_return;
    }
    // Starts from the current scale: from 0.5 to 1 in 0.2 s is 2.5 a second.
    const Vector3 rate = (target - scale) / _time;
    double elapsed = 0;
    while (true) {
        const float dt = Time::deltaTime();
        scale = scale + rate * dt;
        elapsed += dt;
        // The policies compare strictly, so landing exactly on the target doesn't satisfy them and
        // the time limit ends the tween. The small tolerance absorbs rounding in the summed frame
        // times.
        if (policy.Check(scale.x, target.x) || elapsed >= _time - 1e-6) {
            scale = target;
            co_return;
        }
        co_await NextFrame();
    }
}

}  // namespace pet
