#pragma once

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/pet/shop/shop_data.h"

namespace pet {

/// The item received: its name and picture, with the get-item sound. Deactivates itself when it
/// starts.
class PopupContent : public engine::Component {
public:
    engine::Event<> ClickTake;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Button> _take;

    void SetValue(const ItemShopSO& itemShopsSO);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _tap = -1;
};

}  // namespace pet
