/*
 * Paints one shop cell from its stored state and reports taps on it. `SetValue` gives the cell an
 * item and a key and repaints; `UpdateItem` reads the key from `PlayerPrefs` on each call, so code
 * that changes the key must call it again for the cell to follow.
 */
#include "games/pet/shop/item_in_shop.h"

#include "engine/store/player_prefs.h"

namespace pet {

using namespace engine;

namespace {

void Show(const Ref<Image>& image, bool shown) {
    if (Image* i = image.get()) i->gameObject().SetActive(shown);
}

void Paint(const Ref<Image>& image, const std::string& sprite, Color color) {
    if (Image* i = image.get()) {
        i->sprite = sprite;
        i->color = color;
    }
}

}  // namespace

void ItemInShop::Start() {
    if (Button* b = _button.get())
        b->onClick.Subscribe(this, [this] {
            // Handlers receive references, so local copies keep the item and key steady should one
            // of them call `SetValue` on this cell.
            ItemRef item = _itemShopSO;
            std::string key = _saveData;
            Click.Raise(item, key, this);
        });
}

void ItemInShop::SetValue(ItemRef itemShopSO, std::string saveData) {
    _itemShopSO = std::move(itemShopSO);
    _saveData = std::move(saveData);
    UpdateItem();
}

void ItemInShop::UpdateItem() {
    if (!_itemShopSO) return;
    const ItemShopSO& item = *_itemShopSO;
    Paint(_spriteWithPrice, item.Sprite, item.Color);
    Paint(_spriteWithoutPrice, item.Sprite, item.Color);
    if (Text* t = _price.get()) t->text = std::to_string(item.Price);
    Show(_noClikcable, false);
    auto ownedLayout = [this] {
        if (GameObject* tag = _buttonPrice.get()) tag->SetActive(false);
        Show(_spriteWithPrice, false);
        Show(_spriteWithoutPrice, true);
    };
    // A stored key wins over `OnlyCode`, so a code item that has been unlocked shows without its
    // cover. State 2 paints the selected body and 1 the normal one.
    if (PlayerPrefs::HasKey(_saveData)) {
        ownedLayout();
        const int state = PlayerPrefs::GetInt(_saveData);
        if (state == 2) Paint(_body, _selected.sprite, _selected.color);
        if (state == 1) Paint(_body, _normal.sprite, _normal.color);
    } else if (item.OnlyCode) {
        ownedLayout();
        Show(_noClikcable, true);
    } else {
        Show(_spriteWithoutPrice, false);
        if (GameObject* tag = _buttonPrice.get()) tag->SetActive(true);
    }
}

}  // namespace pet
