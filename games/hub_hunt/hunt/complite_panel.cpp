/*
 * Shows the balance and the reward when the panel opens, then pays the reward into the wallet.
 * With a round record, OnEnable only sets a flag and the next Update pays once.
 */
#include "games/hub_hunt/hunt/complite_panel.h"

#include <string>

#include "core/profile/wallet.h"
#include "games/hub_hunt/hunt/this_round_money.h"

namespace hunt {

namespace {
void Show(const engine::Ref<engine::Text>& label, std::int32_t value) {
    if (engine::Text* t = label.get()) t->text = std::to_string(value);
}
}  // namespace

void Complite_Panel::OnEnable() {
    DisplayCountDiamonds();
    if (_thisRoundMoney)
        roundToPay_ = true;
    else
        AddDiamondsFromThisRound();
}

void Complite_Panel::Update() {
    if (!roundToPay_) return;
    roundToPay_ = false;
    AddDiamondsFromThisRound();
}

void Complite_Panel::DisplayCountDiamonds() {
    _countDiamonds = core::Wallet::GetValue();
    Show(_countDiamondsText, _countDiamonds);
}

void Complite_Panel::AddDiamondsFromThisRound() {
    if (ThisRoundMoney* round = _thisRoundMoney.get()) {
        _countDiamondsForTisRound = round->MoneyInThisRound;
        Show(_countDiamondsForTisRoundText, _countDiamondsForTisRound);
        round->PayIntoWallet();
        // Read back from the wallet because the payment may be smaller than the amount shown: with
        // 30 earned, 20 already paid and a balance of 120, this shows 130.
        Show(_countDiamondsText, core::Wallet::GetValue());
        return;
    }
    Show(_countDiamondsForTisRoundText, _countDiamondsForTisRound);
    core::Wallet::Add(_countDiamondsForTisRound);
    Show(_countDiamondsText, _countDiamonds + _countDiamondsForTisRound);
}

}  // namespace hunt
