#pragma once

#include "engine/engine.h"
#include "games/pet/shop/shop_data.h"

namespace pet {

/// The marker on a clothes template: the body variant the clothes need. Enabling it (as soon as
/// the worn object is made) asks `ClothesItem::Instance` to choose again with its type, its
/// destruction with `empty`; nothing happens while there is no instance.
class ClothesPf : public engine::Component {
public:
    pet::ClothesType _clothesType = pet::ClothesType::empty;
    pet::ClothesType ClothesType() const { return _clothesType; }

protected:
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace pet
