/*
 * On creation, copies the worn colour and hat from the PlayerSkin into the first two entries and
 * redraws all entries; missing entries are skipped, and without a PlayerSkin the character stays
 * as built.
 */
#include "games/hub_hunt/customization/character_customization_for_game.h"

#include "engine/base/log.h"

namespace hub {

void CharacterCustomizationForGame::Awake() {
    core::PlayerSkin* skin = _currentSkin.get();
    if (!skin) {
        engine::Log::Error("CharacterCustomizationForGame has no PlayerSkin to read", this);
        return;
    }
    if (!Customizations.empty()) Customizations[0]._materialIndex = skin->CurrentMaterial;
    if (Customizations.size() > 1) Customizations[1]._subObjectIndex = skin->CurrentHat;
    for (Customization& c : Customizations) {
        c.UpdateRenderers();
        c.UpdateSubObjects();
    }
}

}  // namespace hub
