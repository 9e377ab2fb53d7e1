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
    /// The multiply ad's reward: adds two times the round's money to the wallet, so with the
    /// payment at start the round pays three times its money, and shows what the round paid in
    /// all. Once per round, whichever popup takes it (`ThisRoundMoney::MultiplyPaid`): a second
    /// reward, on this popup or another, adds only for coins earned since the first.
    void PlusMoneyForAds();

protected:
    void Start() override;

private:
    engine::Ref<ThisRoundMoney> _thisRoundMoney;
};

}  // namespace hunt
