#pragma once

#include <cstdint>

#include "engine/object/component.h"

namespace hunt {

/// What the round has earned (one per round scene; it starts from nothing with each load).
///
/// The money is paid into the wallet once: `PayIntoWallet` pays what was earned since the last
/// payment and remembers it in `paidIntoWallet`, so a second popup, or a popup that opens again,
/// pays only the rest.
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

    /// After each kill: `_payForKill` coins and 100 experience, and the pet's eat need falls by
    /// 0.1 (the profile is saved).
    void PlusMoneyForKill();
    /// The experience and the eat need of a kill, without the coins.
    void MinusHunger();
    /// Pays the part of `MoneyInThisRound` not paid yet (nothing when it is all paid, or when the
    /// money went down) and returns it.
    std::int32_t PayIntoWallet();

private:
    static void LowerEatNeed();
};

}  // namespace hunt
