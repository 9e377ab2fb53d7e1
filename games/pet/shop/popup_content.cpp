/*
 * Presents the item just received and passes a tap on its button on as `ClickTake`. The button is
 * listened to only while the popup is enabled.
 */
#include "games/pet/shop/popup_content.h"

#include "games/pet/shop/popup_buy_item.h"
#include "games/pet/sound/sound_controller.h"

namespace pet {

using namespace engine;

void PopupContent::Start() {
    gameObject().SetActive(false);
}

void PopupContent::OnEnable() {
    if (Button* b = _take.get()) _tap = b->onClick.Subscribe(this, [this] { ClickTake.Raise(); });
}

// -1 marks that no subscription is held, so `OnDisable` skips the unsubscribe.
void PopupContent::OnDisable() {
    if (Button* b = _take.get(); b && _tap >= 0) b->onClick.Unsubscribe(_tap);
    _tap = -1;
}

void PopupContent::SetValue(const ItemShopSO& item) {
    Managers::SoundController::Call(&Managers::SoundController::GetItem);
    if (Text* t = _name.get()) t->text = item.Name;
    ShowItemPicture(_image.get(), item);
}

}  // namespace pet
