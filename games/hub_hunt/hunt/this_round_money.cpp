/*
 * Keeps the round's earnings and two running marks, how much is paid and how much is multiplied,
 * so that repeated payments add only the difference.
 */
#include "games/hub_hunt/hunt/this_round_money.h"

#include "core/profile/data_json.h"
#include "core/profile/wallet.h"

namespace hunt {

void ThisRoundMoney::LowerEatNeed() {
    if (core::UserData* profile = core::DataJSON::Profile())
        profile->ChangeProgressValue(kHungerPerKill);
}

void ThisRoundMoney::PlusMoneyForKill() {
    MoneyInThisRound += _payForKill;
    XP_In_this_round += kExperiencePerKill;
    LowerEatNeed();
}

void ThisRoundMoney::MinusHunger() {
    XP_In_this_round += kExperiencePerKill;
    LowerEatNeed();
}

std::int32_t ThisRoundMoney::PayIntoWallet() {
    std::int32_t rest = MoneyInThisRound - paidIntoWallet;
    // If the money fell below the mark, the mark stays, and new coins are paid only once the total
    // passes it again.
    if (rest <= 0) return 0;
    paidIntoWallet = MoneyInThisRound;
    core::Wallet::Add(rest);
    return rest;
}

std::int32_t ThisRoundMoney::MultiplyPaid() {
    std::int32_t added = PayIntoWallet();
    // With 50 coins paid and multiplied, 20 more earned give 20 from PayIntoWallet, fresh = 70 -
    // 50 = 20, another 40 added, and 60 returned.
    std::int32_t fresh = paidIntoWallet - multipliedMoney;
    if (fresh <= 0) return added;
    multipliedMoney = paidIntoWallet;
    core::Wallet::Add(2 * fresh);
    return added + 2 * fresh;
}

}  // namespace hunt
