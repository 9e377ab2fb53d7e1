/*
 * Fills the buy confirmation and charges the wallet. `PopupItem` calls `SetValue` and then sets
 * `_saveData`; a tap runs `Buy`, whose `ClickBuy` leads `PopupItem` to store the item as owned.
 */
#include "games/pet/shop/popup_buy_item.h"

#include "core/profile/wallet.h"
#include "engine/store/player_prefs.h"

namespace pet {

using namespace engine;

void ShowItemPicture(Image* image, const ItemShopSO& item) {
    if (!image) return;
    image->sprite = item.Sprite;
    image->color = item.Color;
}

void PopupBuyItem::Start() {
    gameObject().SetActive(false);
}

void PopupBuyItem::OnEnable() {
    if (Button* b = _buttonBuy.get()) _tap = b->onClick.Subscribe(this, [this] { Buy(); });
}

// `OnEnable` subscribes again at the next opening, so a handler left behind would run `Buy` twice
// for one tap.
void PopupBuyItem::OnDisable() {
    if (Button* b = _buttonBuy.get(); b && _tap >= 0) b->onClick.Unsubscribe(_tap);
    _tap = -1;
}

void PopupBuyItem::SetValue(const ItemShopSO& item) {
    if (Text* t = _name.get()) t->text = item.Name;
    if (Text* t = _price.get()) t->text = std::to_string(item.Price);
    if (Text* t = _money.get()) t->text = std::to_string(core::Wallet::GetValue());
    ShowItemPicture(_image.get(), item);
    _value = item.Price;
}

void PopupBuyItem::Buy() {
    // The popup stays active while it fades out, so a second tap may still arrive; the key then
    // holds 1 and nothing more is charged.
    if (!_saveData.empty()) {
        const int state = PlayerPrefs::GetInt(_saveData);
        if (state == 1 || state == 2) return;
    }
    if (!core::Wallet::TrySubtract(_value)) return;
    ClickBuy.Raise();
}

}  // namespace pet
