#pragma once

#include "engine/object/component.h"
#include "games/bot_arena/menu/picture.h"

namespace Minigames::Skarnvale::Scripts::Other {

/// On each hat template: the hat's icon in the menu's grid. No behaviour.
class OnHatIcon : public engine::Component {
public:
    Picture icon;
};

}  // namespace Minigames::Skarnvale::Scripts::Other
