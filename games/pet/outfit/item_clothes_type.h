#pragma once

#include "engine/engine.h"
#include "games/pet/shop/shop_data.h"

namespace pet {

/// A body variant of the pet, shown while worn clothes ask for its type.
class ItemClothesType : public engine::Component {
public:
    pet::ClothesType ClothesType = pet::ClothesType::empty;
};

}  // namespace pet
