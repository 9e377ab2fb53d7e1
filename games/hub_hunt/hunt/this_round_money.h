#pragma once

#include <cstdint>

#include "engine/object/component.h"

namespace hunt {

/// What the round has earned (one per round scene; it starts from nothing with each load).
///
/// The money is paid into the wallet once: `PayIntoWallet` pays what was earned since the last
/// payment and remembers it in `paidIntoWallet`, so a second popup, or a popup that opens again,
/// pays only the rest. The multiply ad's reward is kept here too, for the round rather than for
/// the popup that offered it: `MultiplyPaid` triples each coin of the round at most once, so
/// however many popups offer it the round pays three times its money in all.
class ThisRoundMoney : public engine::Component {
public:
    static constexpr float kExperiencePerKill = 100;
    static constexpr float kHungerPerKill = 0.1f;

    std::int32_t MoneyInThisRound = 0;
    /// Coins per kill, set in the scene.
    std::int32_t _payForKill = 0;
    float XP_In_this_round = 0;
    /// The part of `MoneyInThisRound` already in the wallet.
    std::int32_t paidIntoWallet = 0;
    /// The part of `paidIntoWallet` already tripled by the multiply reward.
    std::int32_t multipliedMoney = 0;

    /// After each kill: `_payForKill` coins and 100 experience, and the pet's eat need falls by
    /// 0.1 (the profile is saved).
    void PlusMoneyForKill();
    /// The experience and the eat need of a kill, without the coins.
    void MinusHunger();
    /// Pays the part of `MoneyInThisRound` not paid yet (nothing when it is all paid, or when the
    /// money went down) and returns it.
    std::int32_t PayIntoWallet();
    /// The multiply reward: pays what is not paid yet, then adds two times the paid money not
    /// tripled before, and returns what it added in all (0 when every coin is tripled already).
    std::int32_t MultiplyPaid();
    /// What the round has put into the wallet in all, its tripled coins three times.
    std::int32_t PaidInAll() const { return paidIntoWallet + 2 * multipliedMoney; }
    /// Whether a multiply reward would add anything now.
    bool CanMultiply() const { return MoneyInThisRound > multipliedMoney; }

private:
    static void LowerEatNeed();
};

}  // namespace hunt
