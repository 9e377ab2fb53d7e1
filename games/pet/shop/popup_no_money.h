#pragma once

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/pet/shop/shop_data.h"

namespace pet {

/// The notice that the coins do not suffice, with the item and the balance. Deactivates itself
/// when it starts.
class PopupNoMoney : public engine::Component {
public:
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Text> _money;
    engine::Ref<engine::Text> _price;
    engine::Ref<engine::Image> _image;

    void SetValue(const ItemShopSO& itemShopsSO);

protected:
    void Start() override;
};

}  // namespace pet
