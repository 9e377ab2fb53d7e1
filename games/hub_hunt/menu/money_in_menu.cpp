#include "games/hub_hunt/menu/money_in_menu.h"

#include <string>

#include "core/profile/wallet.h"

namespace hub {

void MoneyInMenu::Start() {
    // Owned by this component as well, so a label destroyed without OnDestroy is never reached.
    subscription_ =
        core::Wallet::ChangetValue.Subscribe(this, [this](int money) { UpdateMoney(money); });
    UpdateMoney(core::Wallet::GetValue());
}

void MoneyInMenu::OnDestroy() {
    if (subscription_) core::Wallet::ChangetValue.Unsubscribe(subscription_);
    subscription_ = 0;
}

void MoneyInMenu::UpdateMoney(int money) {
    if (engine::Text* label = MoneyText.get()) label->text = std::to_string(money);
}

}  // namespace hub
