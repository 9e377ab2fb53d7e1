#pragma once

#include <memory>
#include <vector>

#include "games/pet/shop/shop_data.h"

namespace pet::pet_catalogue {

/// The clothes shop's catalogue: a page of clothes (the jacket asks for the pet's jacket body),
/// one of hairstyles and one of accessories, each with items that only a promo code unlocks.
struct Catalogue {
    std::shared_ptr<ShopSO> shop;
    std::vector<ExclusionSO> exclusions;
    /// One outfit entry per page, in page order, for the slots on the pet.
    std::vector<ObjectSO> outfits;
};

/// `crewHeight` is the pet figure's height, which the worn items are placed on.
Catalogue Make(float crewHeight);

}  // namespace pet::pet_catalogue
