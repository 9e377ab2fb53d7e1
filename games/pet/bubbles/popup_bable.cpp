/*
 * Puts one of a fixed set of texts into the bubble by number. A request made while the avatar is
 * busy is dropped, not kept for later.
 */
#include "games/pet/bubbles/popup_bable.h"

#include <fmt/format.h>

#include "games/pet/avatar/avatar_animation.h"

namespace pet {

using namespace engine;

void PopupBable::Awake() {
    // The order must match the callers' numbers: kind 2 reads `_messageGas` and 2 + 4 = 6 reads
    // `_messageNotGas`. The texts are copied, so later changes to the fields do not show.
    _messageList = {_messageEat,       _messageEnergy, _messageGas,   _messageO2,   _messageNotEat,
                    _messageNotEnergy, _messageNotGas, _messageNotO2, _messageMoney};
}

void PopupBable::ShowBable(int index, float time) {
    if (AvatarAnimation* avatar = _avatarAnimation.get(); avatar && avatar->AnimationPlay) return;
    if (index < 0 || index >= static_cast<int>(_messageList.size())) {
        Log::Error(fmt::format("[PopupBable] there is no message {}", index), this);
        return;
    }
    if (Bable* b = _bable.get()) b->ShowBable(_messageList[static_cast<std::size_t>(index)], time);
}

void PopupBable::OnHideBable() {
    if (Bable* b = _bable.get()) b->Hide();
}

}  // namespace pet
