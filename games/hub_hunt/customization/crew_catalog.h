#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/looks/looks.h"
#include "engine/base/math.h"
#include "engine/object/game_object.h"
#include "games/hub_hunt/customization/customization.h"

namespace hub {

/// The colours and hats a crewmember can wear, in index order: the profile stores these indices,
/// so entries may be added at the end but never reordered or removed.
struct CrewColor {
    std::string name;
    engine::Color color;
    int price = 0;
};
struct CrewHat {
    /// Also the hat object's name, which the "Buy_Hat" event carries.
    std::string name;
    /// None: the bare head.
    std::optional<core::Looks::HatStyle> style;
    engine::Color color;
    int price = 0;
};

const std::vector<CrewColor>& CrewColors();
const std::vector<CrewHat>& CrewHats();
std::vector<engine::Color> CrewColorList();
std::vector<int> CrewColorPrices();
std::vector<int> CrewHatPrices();

/// A crewmember drawn on `object` in the first colour, with every hat of the catalogue as a child
/// of a "Hats" holder (only the first shown), ready to be listed by a customization component:
/// `body` tints the body and near leg (the backpack and far leg follow as shades), `hats` holds
/// the hat objects. Call it from a scene builder or later; the figure is `height` units tall.
struct CrewFigure {
    Customization body;
    Customization hats;
    core::Looks::Crewmember parts;
    engine::Ref<engine::GameObject> hatHolder;
};
CrewFigure AddCustomizableCrewmember(engine::GameObject& object, float height = 1,
                                     int sortingOrder = 0);

}  // namespace hub
