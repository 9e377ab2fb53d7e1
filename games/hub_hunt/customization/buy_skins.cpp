/*
 * Sells the previewed look for the required price, using the customization component that Awake
 * finds in the scene. The purchase checks the component and the look, then takes payment, and
 * changes the skin after that.
 */
#include "games/hub_hunt/customization/buy_skins.h"

#include <string>

#include "core/profile/wallet.h"
#include "engine/base/log.h"
#include "engine/object/find.h"
#include "games/hub_hunt/customization/character_customization.h"

namespace hub {

void BuySkins::Awake() {
    _characterCustomization = engine::FindObjectOfType<CharacterCustomization>();
    Instance = this;
}

void BuySkins::TryToBuy() {
    CharacterCustomization* store = _characterCustomization.get();
    if (!store) {
        engine::Log::Error("BuySkins found no CharacterCustomization; nothing was bought", this);
        return;
    }
    // Checked before paying, so a look that cannot be worn never costs anything.
    if (!store->PreviewIsValid()) {
        engine::Log::Warning("The previewed look is not in the store's lists; nothing was bought",
                             this);
        return;
    }
    // A refused payment ends the purchase before the skin changes and shows the shop panel if
    // there is one.
    if (!core::Wallet::TrySubtract(RequiredPrice)) {
        if (engine::GameObject* panel = _crystal_Shop.get()) panel->SetActive(true);
        return;
    }
    store->ChangeSkinButton();
    if (CoinUpdated.Count() > 0) CoinUpdated.Raise();
}

void BuySkins::UpdateColor() {
    // This writes the price as text; without a label it does nothing.
    if (engine::Text* label = _priceText.get()) label->text = std::to_string(RequiredPrice);
}

}  // namespace hub
