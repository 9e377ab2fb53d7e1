#pragma once

#include <vector>

#include "core/profile/profile_records.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"

namespace pet {

class Bable;
class UIButton;

/// The pet's side of the need actions: every action fires the animator trigger of its kind
/// ("eat", "gas", "sleep", "o2") and sets `AnimationPlay`, which keeps the pet's other bubbles
/// quiet until the answer bubble that follows has faded out. A second action during the first
/// keeps the flag until its own answer has gone. A resume after a pause clears it: the pause
/// dropped the action.
class AvatarAnimation : public engine::Component {
public:
    engine::Event<> Animation;
    engine::Event<> EndBable;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<Bable> _bable;
    std::vector<engine::Ref<UIButton>> _UIButtons;
    bool AnimationPlay = false;
    bool _temp = false;

    void OnClickButton(core::TypePopup kind);
    /// The answer bubble has faded out (or, in the short version, the coin has paid).
    void OnEndAnimation();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    std::vector<int> _clicks;
    int _bubbleEnd = -1;
};

}  // namespace pet
