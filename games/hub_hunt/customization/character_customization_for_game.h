#pragma once

#include <vector>

#include "core/profile/player_skin.h"
#include "engine/object/component.h"
#include "games/hub_hunt/customization/customization.h"

namespace hub {

/// Dresses a game scene's player character in the worn look when it is created: entry 0 of
/// `Customizations` takes the worn colour, entry 1 the worn hat. Fields are set by the scene
/// builder; a worn index outside the lists leaves that part as built (see `Customization`).
class CharacterCustomizationForGame : public engine::Component {
public:
    std::vector<Customization> Customizations;
    engine::Ref<core::PlayerSkin> _currentSkin;

protected:
    void Awake() override;
};

}  // namespace hub
