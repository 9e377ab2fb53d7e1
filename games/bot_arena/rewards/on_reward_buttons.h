#pragma once

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace Minigames::Skarnvale::Scripts::Other {

/// Keeps a group of reward buttons out of sight: when it starts it records its local position,
/// moves 9999 up for good and, without an object "ADS", removes itself.
class OnRewardButtons : public engine::Component {
public:
    engine::Vector3 startPos;
    engine::Ref<engine::GameObject> ADS;

protected:
    void Start() override;
};

}  // namespace Minigames::Skarnvale::Scripts::Other
