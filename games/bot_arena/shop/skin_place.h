#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"
#include "games/hub_hunt/customization/customization.h"

namespace Minigames::Skarnvale::Scripts {

/// The menu's preview character "SkinPlace": part 0 of `_customization` is its colour, part 1
/// its hats. It wears the profile's colour and the stored "CurrentHat" (the hat the fighter
/// wears in rounds), the other hats hidden; parts without colours are left alone.
class SkinPlace : public engine::Component {
public:
    std::vector<hub::Customization> _customization;
    std::vector<engine::Prefab> skins;

    /// A skin cell chosen: its number (the cell's name) goes into "CurrentSkin", a click plays.
    void RefreshSkin(engine::GameObject& btn);
    /// A hat cell chosen: an owned hat goes into "CurrentHat" with a click; an unowned one does
    /// nothing.
    void RefreshSkinHat(engine::GameObject& btn);
    /// Redraws the preview (`num` is not used).
    void PlaceSkin(std::int32_t num = 0);

protected:
    void Start() override;
};

}  // namespace Minigames::Skarnvale::Scripts
