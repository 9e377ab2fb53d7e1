#pragma once

#include "engine/object/component.h"

namespace Minigames::Skarnvale::Scripts {

/// Marks a spawn point (the round finds them by the tag "Respawn"); nothing more.
class Respawn : public engine::Component {};

}  // namespace Minigames::Skarnvale::Scripts
