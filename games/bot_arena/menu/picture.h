#pragma once

#include <string>

#include "engine/base/math.h"

namespace Minigames::Skarnvale::Scripts {

/// A picture of the menu drawn without art: a colour with a caption.
struct Picture {
    engine::Color color;
    std::string caption;
};

}  // namespace Minigames::Skarnvale::Scripts
