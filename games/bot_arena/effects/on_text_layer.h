#pragma once

#include <cstdint>

#include "engine/object/component.h"

namespace Minigames::Skarnvale::Scripts::Other {

/// Lifts a world text (or any renderer) above the world: when it starts, an `Order` of 0 becomes
/// 600 and the object's renderer takes `Order` as its sorting order. Without a renderer it does
/// nothing.
class OnTextLayer : public engine::Component {
public:
    std::int32_t Order = 0;

protected:
    void Start() override;
};

}  // namespace Minigames::Skarnvale::Scripts::Other
