#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/event.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/ui/text.h"

namespace hub {

class CharacterCustomization;

/// The store's prices and its buy button: pays for the previewed look from the wallet and then
/// has the store's controller wear it. When created it finds the scene's
/// `CharacterCustomization` and becomes `Instance`.
class BuySkins : public engine::Component {
public:
    /// The last one created; nothing reads it.
    static inline engine::Ref<BuySkins> Instance;

    /// Shown when the balance is too small.
    engine::Ref<engine::GameObject> _crystal_Shop;
    engine::Ref<engine::Text> _priceText;
    /// Prices by colour index and by hat index.
    std::vector<int> PriceForColor;
    std::vector<int> PriceForHat;
    /// The previewed look's price, set by the store's controller after each arrow.
    std::int32_t RequiredPrice = 0;
    engine::Ref<CharacterCustomization> _characterCustomization;
    /// Raised after a look has been paid for.
    engine::Event<> CoinUpdated;

    /// Bound to the buy button. A refused payment only shows `_crystal_Shop`; a paid one wears the
    /// look and raises `CoinUpdated`. A preview that cannot be bought (indices outside the lists)
    /// is refused before anything is paid.
    void TryToBuy();
    /// Writes `RequiredPrice` in decimal into `_priceText`.
    void UpdateColor();

protected:
    void Awake() override;
};

}  // namespace hub
