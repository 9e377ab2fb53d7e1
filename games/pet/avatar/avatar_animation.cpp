/*
 * Turns need-button clicks and the end of the answer bubble into one busy flag. Enabling
 * subscribes to both sources and disabling undoes it; in between, `OnClickButton` raises the flag
 * and fires the trigger, and `OnEndAnimation` lowers it unless another action has overlapped.
 */
#include "games/pet/avatar/avatar_animation.h"

#include "games/pet/avatar/need_kinds.h"
#include "games/pet/avatar/ui_button.h"
#include "games/pet/bubbles/bable.h"

namespace pet {

using namespace engine;

void AvatarAnimation::OnEnable() {
    _clicks.clear();
    for (auto& ref : _UIButtons) {
        UIButton* b = ref.get();
        // A missing button still gets an entry, -1, so that `_clicks[i]` keeps belonging to
        // `_UIButtons[i]` when `OnDisable` walks both lists.
        _clicks.push_back(
            b ? b->Click.Subscribe(this, [this](core::TypePopup k) { OnClickButton(k); }) : -1);
    }
    if (Bable* bable = _bable.get())
        _bubbleEnd = bable->EndAnimation.Subscribe(this, [this] { OnEndAnimation(); });
}

void AvatarAnimation::OnDisable() {
    for (std::size_t i = 0; i < _clicks.size() && i < _UIButtons.size(); ++i)
        if (UIButton* b = _UIButtons[i].get(); b && _clicks[i] >= 0)
            b->Click.Unsubscribe(_clicks[i]);
    _clicks.clear();
    if (Bable* bable = _bable.get(); bable && _bubbleEnd >= 0)
        bable->EndAnimation.Unsubscribe(_bubbleEnd);
    _bubbleEnd = -1;
}

void AvatarAnimation::OnApplicationPause(bool paused) {
    if (!paused) {
        AnimationPlay = false;
        _temp = false;
    }
}

void AvatarAnimation::OnClickButton(core::TypePopup kind) {
    // With two overlapping clicks the first end copies `_temp` (true) into the flag and clears
    // `_temp`; the second end then copies false.
    if (AnimationPlay) _temp = true;
    AnimationPlay = true;
    Animation.Raise();
    if (Animator* a = _animator.get()) a->SetTrigger(NeedName(kind));
}

void AvatarAnimation::OnEndAnimation() {
    AnimationPlay = _temp;
    _temp = false;
    EndBable.Raise();
}

}  // namespace pet
