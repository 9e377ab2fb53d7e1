#pragma once

#include <cstdint>

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/ui/text.h"

namespace hunt {

class ThisRoundMoney;

/// A completion panel that pays a fixed amount each time it is shown: it shows the balance it
/// found, the amount, and then the new balance.
///
/// With `_thisRoundMoney` set (a round's record) the amount is the round's money: the panel
/// shows it and pays the part not paid yet (`ThisRoundMoney::PayIntoWallet`), so beside the
/// round's money popup nothing is paid twice, however often either shows. It does so on the
/// first frame after it is shown, as the popup does, so the kill that won the round (paid just
/// after the win panel opens) is counted.
class Complite_Panel : public engine::Component {
public:
    std::int32_t _countDiamonds = 0;
    /// The amount it pays, set in the scene (the round's money when `_thisRoundMoney` is set).
    std::int32_t _countDiamondsForTisRound = 0;
    engine::Ref<engine::Text> _countDiamondsText;
    engine::Ref<engine::Text> _countDiamondsForTisRoundText;
    /// The round whose money the panel pays; empty: it pays its own amount.
    engine::Ref<ThisRoundMoney> _thisRoundMoney;

    void AddDiamondsFromThisRound();
    void DisplayCountDiamonds();

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool roundToPay_ = false;
};

}  // namespace hunt
