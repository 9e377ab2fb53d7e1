/*
 * Fills the popup for an owned item and leaves one of its two controls visible. `PopupItem` passes
 * `takeOn` as true for state 1.
 */
#include "games/pet/shop/popup_take_off_on.h"

#include "games/pet/shop/popup_buy_item.h"

namespace pet {

using namespace engine;

void PopupTakeOffOn::SetValue(const ItemShopSO& item, bool takeOn) {
    if (Text* t = _name.get()) t->text = item.Name;
    ShowItemPicture(_image.get(), item);
    if (GameObject* off = _takeOff.get()) off->SetActive(!takeOn);
    if (GameObject* on = _takeOn.get()) on->SetActive(takeOn);
}

}  // namespace pet
