#pragma once

#include <vector>

#include "engine/engine.h"
#include "games/pet/outfit/item_clothes_type.h"
#include "games/pet/shop/shop_data.h"

namespace pet {

/// Switches the pet between its body variants (`ItemClothesType` under `_cat`) by the marker
/// (`ClothesPf`) of the worn clothes. `Instance` is the newest one, a handle that reads empty
/// once it is destroyed.
class ClothesItem : public engine::Component {
public:
    static inline engine::Ref<ClothesItem> Instance;
    engine::Ref<engine::GameObject> _cat;
    std::vector<engine::Ref<ItemClothesType>> _itemClothesTypes;

    /// The first active marker under this object decides (then `clothesType` is ignored); every
    /// variant is active exactly when its type is the one chosen.
    void CheckClothes(ClothesType clothesType) { CheckClothes(clothesType, nullptr); }
    /// As above, with `leaving` (a marker being destroyed) left out of the choice.
    void CheckClothes(ClothesType clothesType, const Component* leaving);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace pet
