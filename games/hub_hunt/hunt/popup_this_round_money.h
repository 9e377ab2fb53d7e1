#pragma once

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/ui/text.h"

namespace hunt {

class ThisRoundMoney;

/// A money popup of the round's end. When it starts (the first time its panel shows) it shows
/// the round's money and pays what of it is not in the wallet yet; showing it again pays nothing.
class PopupThisRoundMoney : public engine::Component {
public:
    engine::Ref<engine::Text> MoneyText;

    /// Pays what is not paid yet (no caller in the round).
    void PlusMoney();
    /// The multiply ad's reward: shows three times the round's money and adds two times it to
    /// the wallet, so with the payment at start the round pays three times its money. Once per
    /// popup: a second reward for the same popup changes nothing.
    void PlusMoneyForAds();
    bool multiplied() const { return multiplied_; }

protected:
    void Start() override;

private:
    engine::Ref<ThisRoundMoney> _thisRoundMoney;
    bool multiplied_ = false;
};

}  // namespace hunt
