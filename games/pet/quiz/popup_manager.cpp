/*
 * Carries a need action from the button press to the payment. The press raises the cover and hides
 * the speech bubble; the end of the button's animation brings the fill, which opens the quiz or
 * spawns a coin at once; a chosen answer spawns a scaled coin, and the coin's payment lowers the
 * cover. The fill and the pending flag are single fields that link these steps, so they describe
 * one action at a time.
 */
#include "games/pet/quiz/popup_manager.h"

#include <cmath>

#include <fmt/format.h>

#include "games/pet/avatar/need_kinds.h"

namespace pet {

using namespace engine;

void PopupManager::Start() {
    _questionsDictionary.clear();
    std::map<core::TypePopup, int> count;
    for (const QuestionSO& q : _questions) {
        ++count[q.TypePopup];
        // emplace keeps the first question of a kind and ignores later ones; the separate count is
        // what reveals duplicates.
        _questionsDictionary.emplace(q.TypePopup, q);
    }
    std::size_t buttons = 0;
    if (Popup* p = _popup.get()) buttons = p->_answerButtons.size();
    _shortKinds.clear();
    for (auto& ref : _UIButtons) {
        UIButton* b = ref.get();
        if (!b) continue;
        const core::TypePopup kind = b->_typePopup;
        // A kind without a question gets a count of 0 here and is reported by the first test, so
        // the lookups below it run just for kinds that are in the dictionary.
        const int n = count[kind];
        std::string why;
        if (n != 1)
            why = fmt::format("{} questions", n);
        else if (_questionsDictionary[kind].Answers.size() < buttons)
            why = fmt::format("{} answers for {} answer buttons",
                              _questionsDictionary[kind].Answers.size(), buttons);
        // insert reports whether the kind is new, so two buttons of the same kind log one error.
        if (!why.empty() && _shortKinds.insert(kind).second)
            Log::Error(fmt::format("[PopupManager] the need '{}' has {}: it pays without the quiz",
                                   NeedName(kind), why),
                       this);
    }
}

void PopupManager::OnEnable() {
    _buttons.clear();
    for (auto& ref : _UIButtons) {
        Subscriptions s;
        if (UIButton* b = ref.get()) {
            s.end = b->EndAnimation.Subscribe(
                this, [this](core::TypePopup k, float f) { OnShowPopup(k, f); });
            s.click = b->Click.Subscribe(this, [this](core::TypePopup k) { OnClickButton(k); });
            s.sound =
                b->Click.Subscribe(this, [this](core::TypePopup k) { OnClickButtonSound(k); });
        }
        // Pushed for an empty button too, with ids of -1, which keeps this list parallel to
        // _UIButtons for OnDisable.
        _buttons.push_back(s);
    }
    if (Popup* p = _popup.get())
        _answer = p->ClickPopup.Subscribe(this, [this](const Answer& a) { OnClickPopup(a); });
    // Once, not once per payment: every coin of the spawner pays through this one handler.
    if (SpawnerCoin* s = _spawnerCoin.get())
        _money = s->MoneyAdd.Subscribe(this, [this] { OnAddMoney(); });
}

void PopupManager::OnDisable() {
    for (std::size_t i = 0; i < _buttons.size() && i < _UIButtons.size(); ++i) {
        UIButton* b = _UIButtons[i].get();
        if (!b) continue;
        if (_buttons[i].end >= 0) b->EndAnimation.Unsubscribe(_buttons[i].end);
        if (_buttons[i].click >= 0) b->Click.Unsubscribe(_buttons[i].click);
        if (_buttons[i].sound >= 0) b->Click.Unsubscribe(_buttons[i].sound);
    }
    _buttons.clear();
    if (Popup* p = _popup.get(); p && _answer >= 0) p->ClickPopup.Unsubscribe(_answer);
    _answer = -1;
    if (SpawnerCoin* s = _spawnerCoin.get(); s && _money >= 0) s->MoneyAdd.Unsubscribe(_money);
    _money = -1;
}

int PopupManager::CalculateMoney(float fill) const {
    const float p = fill * 100.f;
    // The first matching band wins, which matters on a shared edge: with bands 0 to 50 at 0.5 and
    // 50 to 100 at 1, a fill of 0.5 gives 50 x 0.5 = 25, not 50.
    for (const CalculatePolicy& band : _calculatePolicies)
        if (band.From <= p && p <= band.To)
            return static_cast<int>(std::nearbyint(p * band.Coefficient));
    // A value outside the bands, or an empty band list, pays unscaled.
    return static_cast<int>(std::nearbyint(p));
}

void PopupManager::OnClickButton(core::TypePopup) {
    if (GameObject* panel = _panel.get()) panel->SetActive(true);
}

void PopupManager::OnClickButtonSound(core::TypePopup) {
    if (PopupBable* pb = _PopupBable.get())
        if (Bable* b = pb->_bable.get()) b->Hide();
}

void PopupManager::OnShowPopup(core::TypePopup kind, float fill) {
    // Kept because the quiz path computes the reward later, in OnClickPopup, which receives just
    // the answer.
    _fill = fill;
    Popup* popup = _popup.get();
    auto question = _questionsDictionary.find(kind);
    if (_cutVersion || _shortKinds.count(kind) || !popup ||
        question == _questionsDictionary.end()) {
        // Set before the spawn, so OnAddMoney finds it however soon the coin pays.
        _shortPending = true;
        if (SpawnerCoin* s = _spawnerCoin.get()) s->SpawnCoin(CalculateMoney(_fill));
        return;
    }
    popup->Show();
    popup->ShowQuestion(question->second);
}

void PopupManager::OnClickPopup(const Answer& answer) {
    if (Popup* p = _popup.get()) p->Hide();
    const float share = static_cast<float>(answer.RewardCoefficient) / 100.f;
    // The cast drops the fraction, unlike the rounding of the base: 20 percent of a base of 33 is
    // 6.6 and pays 6.
    const int coins = static_cast<int>(share * static_cast<float>(CalculateMoney(_fill)));
    if (SpawnerCoin* s = _spawnerCoin.get()) s->SpawnCoin(coins);
    if (Bable* b = _bable.get()) b->SetAnswer(answer);
}

void PopupManager::OnAddMoney() {
    if (GameObject* panel = _panel.get()) panel->SetActive(false);
    if (_shortPending) {
        // Reset so that a later coin from the quiz does not end the avatar's animation here as
        // well.
        _shortPending = false;
        if (AvatarAnimation* a = _avatarAnimation.get()) a->OnEndAnimation();
    }
}

void PopupManager::OnApplicationPause(bool) {
    if (GameObject* panel = _panel.get()) panel->SetActive(false);
    if (Popup* p = _popup.get()) p->Hide();
    if (Bable* b = _bable.get()) b->Hide();
}

}  // namespace pet
