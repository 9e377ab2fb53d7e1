/*
 * Drives a canvas group's alpha with a single fade routine, which Show and Hide stop and replace.
 * The routine sets the final interactable and active state first and raises the events last, so
 * handlers see the finished window.
 */
#include "games/pet/kit/canvas_animation.h"

#include <algorithm>

#include <fmt/format.h>

namespace pet {

using namespace engine;

void CanvasAnimation::Start() {
    if (CanvasGroup* g = _canvasGroup.get()) {
        g->alpha = 0;
        g->interactable = false;
    }
}

void CanvasAnimation::Show() {
    gameObject().SetActive(true);
    StopRoutine(_fade);
    _fade = StartRoutine(Fade(1));
}

void CanvasAnimation::Hide() {
    if (!gameObject().activeInHierarchy()) return;
    Transform* parent = transform().parent();
    if (parent && !parent->gameObject().activeSelf()) return;
    StopRoutine(_fade);
    if (CanvasGroup* g = _canvasGroup.get()) g->interactable = false;
    _fade = StartRoutine(Fade(0));
}

Routine CanvasAnimation::Fade(float target) {
    CanvasGroup* group = _canvasGroup.get();
    if (!group) co_return;
    if (_time <= 0) {
        Log::Error(fmt::format("[CanvasAnimation] '{}': a fade of {} s ends at once",
                               gameObject().name(), _time),
                   this);
        group->alpha = target;
    }
    // The rate covers the remaining distance in the full time: from 0.4 to 1 in 0.25 s it is 2.4 a
    // second. A fade reversed halfway therefore still takes the whole duration.
    const float rate = _time > 0 ? (target - group->alpha) / _time : 0;
    // The group is fetched again after every frame because it may be destroyed meanwhile. The
    // clamp lands exactly on 0 or 1, which lets this exact comparison end the loop.
    while ((group = _canvasGroup.get()) && group->alpha != target) {
        group->alpha = std::clamp(group->alpha + rate * Time::deltaTime(), 0.f, 1.f);
        co_await NextFrame();
    }
    if (!group) co_return;
    const bool shown = target == 1;
    group->interactable = shown;
    gameObject().SetActive(shown);
    EndAnimation.Raise();
    if (!shown) EndAnimationHide.Raise();
}

void CanvasAnimation::AtNextEnd(const Object& owner, int& pending, std::function<void()> then) {
    if (pending >= 0) return;
    pending = EndAnimation.Subscribe(&owner, [this, &pending, then = std::move(then)] {
        // The subscription is dropped and marked free before `then` runs, so `then` may register
        // again with the same `pending`.
        EndAnimation.Unsubscribe(pending);
        pending = -1;
        then();
    });
}

}  // namespace pet
