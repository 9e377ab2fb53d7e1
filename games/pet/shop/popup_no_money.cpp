/*
 * Fills the notice with the item's name, price and picture beside the wallet's balance. The
 * balance is read once per `SetValue`, so it does not follow later changes.
 */
#include "games/pet/shop/popup_no_money.h"

#include <string>

#include "core/profile/wallet.h"
#include "games/pet/shop/popup_buy_item.h"

namespace pet {

using namespace engine;

void PopupNoMoney::Start() {
    gameObject().SetActive(false);
}

void PopupNoMoney::SetValue(const ItemShopSO& item) {
    if (Text* t = _name.get()) t->text = item.Name;
    if (Text* t = _price.get()) t->text = std::to_string(item.Price);
    if (Text* t = _money.get()) t->text = std::to_string(core::Wallet::GetValue());
    ShowItemPicture(_image.get(), item);
}

}  // namespace pet
