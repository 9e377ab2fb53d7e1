#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/pet/shop/shop_data.h"

namespace pet {

/// A picture of the shop: a sprite name and a colour.
struct Picture {
    std::string sprite;
    engine::Color color = engine::Color::white();
};

/// A cell of the shop's grid: its item for sale with its price, owned, worn, or behind a code.
/// A tap raises `Click` with the item, its state key and the cell (it listens from its start).
class ItemInShop : public engine::Component {
public:
    engine::Event<const ItemRef&, const std::string&, ItemInShop*> Click;
    engine::Ref<engine::Image> _body;
    engine::Ref<engine::Image> _spriteWithPrice;
    engine::Ref<engine::Image> _spriteWithoutPrice;
    engine::Ref<engine::Image> _noClikcable;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::GameObject> _buttonPrice;
    engine::Ref<engine::Text> _price;
    Picture _normal;
    Picture _selected;
    ItemRef _itemShopSO;
    std::string _saveData;

    /// Shows the item's state as the store holds it now.
    void UpdateItem();
    void SetValue(ItemRef itemShopSO, std::string saveData);

protected:
    void Start() override;
};

}  // namespace pet
