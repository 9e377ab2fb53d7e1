#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/pet/shop/shop_data.h"

namespace pet {

/// Shows a shop item's picture (its sprite and colour) on an image.
void ShowItemPicture(engine::Image* image, const ItemShopSO& item);

/// The buy confirmation. The buy control pays `_value` and raises `ClickBuy`; with a short
/// balance nothing happens and it stays open, and an item already owned or worn (its state key
/// `_saveData` at 1 or 2) is never charged again. Deactivates itself when it starts.
class PopupBuyItem : public engine::Component {
public:
    engine::Event<> ClickBuy;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Text> _money;
    engine::Ref<engine::Text> _price;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Button> _buttonBuy;
    int _value = 0;
    std::string _saveData;

    void SetValue(const ItemShopSO& itemShopsSO);
    void Buy();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _tap = -1;
};

}  // namespace pet
