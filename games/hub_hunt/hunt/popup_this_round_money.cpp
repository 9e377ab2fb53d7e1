/*
 * Shows the round's money and passes payments on to ThisRoundMoney, which keeps the record of what
 * is already paid; this popup holds no amounts of its own.
 */
#include "games/hub_hunt/hunt/popup_this_round_money.h"

#include <string>

#include "engine/object/world.h"
#include "games/hub_hunt/hunt/this_round_money.h"

namespace hunt {

void PopupThisRoundMoney::Start() {
    _thisRoundMoney = world().FindObjectOfType<ThisRoundMoney>();
    ThisRoundMoney* money = _thisRoundMoney.get();
    if (!money) return;
    if (engine::Text* t = MoneyText.get()) t->text = std::to_string(money->MoneyInThisRound);
    money->PayIntoWallet();
}

void PopupThisRoundMoney::PlusMoney() {
    if (ThisRoundMoney* money = _thisRoundMoney.get()) money->PayIntoWallet();
}

void PopupThisRoundMoney::PlusMoneyForAds() {
    ThisRoundMoney* money = _thisRoundMoney.get();
    if (!money) return;
    money->MultiplyPaid();
    // Read after MultiplyPaid, which changes both parts of the sum: 30 coins paid at start give 30
    // + 2 * 30 = 90 here.
    if (engine::Text* t = MoneyText.get()) t->text = std::to_string(money->PaidInAll());
}

}  // namespace hunt
