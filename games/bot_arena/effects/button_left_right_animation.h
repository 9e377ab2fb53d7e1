#pragma once

#include <cstdint>

#include "engine/object/component.h"

namespace Minigames::Skarnvale::Scripts::Other {

/// A marker the scenes put on their left and right arrow buttons; it does nothing.
class ButtonLeftRightAnimation : public engine::Component {
public:
    std::int32_t invers = 0;
};

}  // namespace Minigames::Skarnvale::Scripts::Other
