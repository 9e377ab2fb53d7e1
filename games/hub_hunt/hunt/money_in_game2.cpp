/*
 * Reads the wallet on enabling and prints the number through `UpdateMoney`, which ignores a
 * missing label.
 */
#include "games/hub_hunt/hunt/money_in_game2.h"

#include <string>

#include "core/profile/wallet.h"

namespace hunt {

void MoneyInGame2::OnEnable() {
    UpdateMoney(core::Wallet::GetValue());
}

void MoneyInGame2::UpdateMoney(std::int32_t value) {
    if (engine::Text* t = MoneyText.get()) t->text = std::to_string(value);
}

}  // namespace hunt
