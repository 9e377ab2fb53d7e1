/*
 * Hides a set of animated elements and then plays them as a chain in which each element's timer
 * starts the next. A chain number, raised by every cancel, tells callbacks of an old chain from
 * those of the current one.
 */
#include "games/pet/kit/scale_animator.h"

#include "core/helpers/transform_extensions.h"

namespace pet {

using namespace engine;

void ScaleAnimator::OnEnable() {
    Cancel();
    _elements.clear();
    // The children are activated after this object, so "active" is read as every own active
    // flag between the child and this object being set.
    auto activeBelowThis = [this](const Animation& a) {
        for (const Transform* t = &a.transform(); t && t != &transform(); t = t->parent())
            if (!t->gameObject().activeSelf()) return false;
        return true;
    };
    for (Animation* a : gameObject().GetComponentsInChildren<Animation>(true))
        if (a->enabled() && activeBelowThis(*a) && a->HasClip(AnimationName))
            _elements.push_back(a);
    // All elements are hidden before the first clip plays, so the later ones stay invisible until
    // their turn.
    for (auto& a : _elements) a->transform().localScale = Vector3::zero();
    core::TransformExtensions::Shuffle(_elements);

    // The callbacks keep this copy and compare it with the field. The first enable makes it 1; a
    // disable and a new enable raise the field to 3, so a callback still holding 1 does nothing.
    const int chain = _chain;
    Ref<ScaleAnimator> self = this;
    core::TransformExtensions::AsyncForeach<Ref<Animation>>(
        _elements, [self, chain](Ref<Animation>& element, core::ListDispatcher& next) {
            ScaleAnimator* me = self.get();
            if (!me || me->_chain != chain) return;
            if (Animation* a = element.get()) a->Play(me->AnimationName);
            if (next.IsLast) return;
            me->_next = core::TimeService::Delay(
                me->Delay,
                [self, chain, next]() mutable {
                    // Both the object and the chain are checked again, since either may have
                    // changed during the delay.
                    ScaleAnimator* m = self.get();
                    if (m && m->_chain == chain) next.Continue();
                },
                me);
        });
}

void ScaleAnimator::OnDisable() {
    Cancel();
}

void ScaleAnimator::OnDestroy() {
    Cancel();
}

void ScaleAnimator::Cancel() {
    // Raising the number stops callbacks that are already under way, while Kill stops the waiting
    // timer.
    ++_chain;
    if (_next) _next->Kill();
    _next.reset();
}

}  // namespace pet
