#pragma once

#include <functional>
#include <vector>

#include "core/profile/profile_records.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "games/pet/bubbles/popup_bable.h"
#include "games/pet/needs/progress_bar.h"
#include "services/notify/notifications.h"

namespace pet {

/// A need button beside its bar. A tap pays `Coast` from the wallet (before anything else is
/// tested: a tap on a low need costs its price too); when the need is at least `_minValueClick`
/// it drains the bar to 0, raises `Click` and logs "<kind>_Event_Started"; every tap logs
/// "<kind>_Button_Clicked". When the drain ends `EndAnimation` carries the kind and the fill
/// before the action. One action runs at a time over all need buttons (`_canStartNewAnimation`),
/// from the tap until the drain ends; a resume after a pause ends it, as the pause dropped the
/// drain.
class UIButton : public engine::Component {
public:
    engine::Ref<engine::Animator> Cat_Anim;
    int Coast = 20;
    engine::Ref<engine::GameObject> CristalShop;
    engine::Event<core::TypePopup> Click;
    /// Scene-bound actions run when an action starts.
    std::vector<std::function<void()>> AnimationClip;
    engine::Event<core::TypePopup, float> EndAnimation;
    core::TypePopup _typePopup = core::TypePopup::eat;
    engine::Ref<services::Notifications> _Notifications;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::GameObject> Popup;
    engine::Ref<ProgressBar> _progressBar;
    engine::Ref<engine::GameObject> Warning;
    engine::Ref<PopupBable> _PopupBable;
    float _minValueClick = 0.25f;
    float _fillValue = 0;
    bool scaleanim = true;
    static inline bool _canStartNewAnimation = true;

    static constexpr float BubbleTime = 3;
    static constexpr float HighNeed = 0.8f;

    void OnClick();
    void OnActionMade(float Value);
    void ShowNeedsBubble();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnEndReduce();
    void ScaleAnim() {}
    void Bubble(int index);
    float BarFill() const;

    int _endReduce = -1;
};

}  // namespace pet
