/*
 * Runs a need action from the tap to the end of the bar's drain. `OnClick` passes the shared lock
 * and the wallet, then either starts the drain or shows a message; the bar's `EndReduce` brings
 * control back to `OnEndReduce`, which frees the lock and hands out the fill saved beforehand.
 * `OnActionMade` is a second way in that tests neither price nor lock.
 */
#include "games/pet/avatar/ui_button.h"

#include <fmt/format.h>

#include "core/profile/wallet.h"
#include "games/pet/avatar/need_kinds.h"
#include "services/analytics/game_analytics.h"

namespace pet {

using namespace engine;

void UIButton::Start() {
    // The flag is static and outlives the buttons, so a false left over from an earlier set would
    // block the new ones if it were not reset here.
    _canStartNewAnimation = true;
    if (BarFill() >= HighNeed) Bubble(static_cast<int>(_typePopup));
}

void UIButton::OnEnable() {
    if (ProgressBar* bar = _progressBar.get())
        _endReduce = bar->EndReduce.Subscribe(this, [this] { OnEndReduce(); });
    Invoke([this] { ScaleAnim(); }, 1);
}

void UIButton::OnDisable() {
    if (ProgressBar* bar = _progressBar.get(); bar && _endReduce >= 0)
        bar->EndReduce.Unsubscribe(_endReduce);
    _endReduce = -1;
}

void UIButton::OnApplicationPause(bool paused) {
    // The pause dropped any running drain, and with it the end that would unlock the buttons.
    if (!paused) _canStartNewAnimation = true;
}

// A missing bar reads as 0, below `HighNeed`, so it never calls up a need bubble.
float UIButton::BarFill() const {
    const ProgressBar* bar = _progressBar.get();
    return bar ? bar->Fill() : 0;
}

void UIButton::Bubble(int index) {
    if (PopupBable* b = _PopupBable.get()) b->ShowBable(index, BubbleTime);
}

void UIButton::OnClick() {
    const std::string kind = NeedName(_typePopup);
    if (_canStartNewAnimation) {
        // Strictly less: with a price of 20, a balance of 20 pays and 19 gets the money message
        // and the shop.
        if (core::Wallet::GetValue() < Coast) {
            Bubble(PopupBable::MoneyMessage);
            if (GameObject* shop = CristalShop.get()) shop->SetActive(true);
        } else {
            core::Wallet::TrySubtract(Coast);
            ProgressBar* bar = _progressBar.get();
            if (bar && _minValueClick <= bar->Fill()) {
                if (GameObject* w = Warning.get()) w->SetActive(false);
                for (const auto& action : AnimationClip)
                    if (action) action();
                scaleanim = false;
                transform().localScale = Vector3::one();
                // Saved before the drain, because by the time `OnEndReduce` reports it the bar no
                // longer holds this value.
                _fillValue = bar->Fill();
                // Locked before the drain starts, so a drain that ends at once unlocks again.
                _canStartNewAnimation = false;
                bar->Reduce(0);
                Click.Raise(_typePopup);
                Analytics::GameAnalytics::LogEvent(kind + "_Event_Started");
            } else {
                Bubble(static_cast<int>(_typePopup) + 4);
            }
        }
    }
    Analytics::GameAnalytics::LogEvent(kind + "_Button_Clicked");
}

void UIButton::OnEndReduce() {
    _canStartNewAnimation = true;
    EndAnimation.Raise(_typePopup, _fillValue);
}

// Takes `Value` off the bar instead of emptying it. With the default minimum of 0.25 a fill of
// 0.25 is accepted, while 0.2 is only logged and raises no `Click`.
void UIButton::OnActionMade(float Value) {
    ProgressBar* bar = _progressBar.get();
    if (!bar || bar->Fill() < _minValueClick) {
        Log::Info(fmt::format("[UIButton] {} is below {}: nothing to do", NeedName(_typePopup),
                              _minValueClick),
                  this);
        return;
    }
    _fillValue = bar->Fill();
    bar->ReduceMinusValue(Value);
    Click.Raise(_typePopup);
}

void UIButton::ShowNeedsBubble() {
    if (BarFill() >= HighNeed) Bubble(static_cast<int>(_typePopup));
}

}  // namespace pet
