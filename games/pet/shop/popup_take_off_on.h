#pragma once

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/pet/shop/shop_data.h"

namespace pet {

/// Take an owned item off or put it on. The scene binds its two controls to `TakeOff` and
/// `TakeOn`; it raises neither itself.
class PopupTakeOffOn : public engine::Component {
public:
    engine::Event<> TakeOff;
    engine::Event<> TakeOn;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::GameObject> _takeOff;
    engine::Ref<engine::GameObject> _takeOn;

    /// The take-off control shows exactly when `takeOn` is false, the put-on one when it is true.
    void SetValue(const ItemShopSO& itemShopsSO, bool takeOn);
};

}  // namespace pet
