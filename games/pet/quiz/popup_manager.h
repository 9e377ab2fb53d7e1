#pragma once

#include <map>
#include <set>
#include <vector>

#include "engine/engine.h"
#include "games/pet/avatar/avatar_animation.h"
#include "games/pet/avatar/ui_button.h"
#include "games/pet/bubbles/bable.h"
#include "games/pet/bubbles/popup_bable.h"
#include "games/pet/coins/spawner_coin.h"
#include "games/pet/quiz/answer.h"
#include "games/pet/quiz/popup.h"

namespace pet {

/// Pays the reward of a need action once its drain has ended. In the full version the quiz
/// window asks the need's question first and the chosen answer scales the reward and speaks
/// its message; in the short version (`_cutVersion`) the coin flies at once. `_panel` covers the
/// screen from the action's start until its coin has paid.
///
/// At start each need kind of the buttons must have exactly one question with at least as many
/// answers as the quiz has buttons; a kind that has not is logged and pays as the short version.
/// A pause or a resume closes the quiz without a reward.
class PopupManager : public engine::Component {
public:
    bool _cutVersion = false;
    engine::Ref<Bable> _bable;
    engine::Ref<PopupBable> _PopupBable;
    engine::Ref<engine::GameObject> _panel;
    engine::Ref<Popup> _popup;
    engine::Ref<SpawnerCoin> _spawnerCoin;
    std::vector<engine::Ref<UIButton>> _UIButtons;
    std::vector<QuestionSO> _questions;
    std::vector<CalculatePolicy> _calculatePolicies;
    std::map<core::TypePopup, QuestionSO> _questionsDictionary;
    float _fill = 0;
    /// Cleared when a short-version coin has paid, as no answer bubble will clear it.
    engine::Ref<AvatarAnimation> _avatarAnimation;

    /// The base reward of a fill: the first band holding fill x 100 scales it; rounded to the
    /// nearest integer, halves to even (single precision).
    int CalculateMoney(float fill) const;

    void OnClickButton(core::TypePopup kind);
    void OnClickButtonSound(core::TypePopup kind);
    void OnShowPopup(core::TypePopup kind, float fill);
    void OnClickPopup(const Answer& answer);
    void OnAddMoney();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    struct Subscriptions {
        int end = -1, click = -1, sound = -1;
    };
    std::vector<Subscriptions> _buttons;
    int _answer = -1;
    int _money = -1;
    std::set<core::TypePopup> _shortKinds;
    bool _shortPending = false;
};

}  // namespace pet
