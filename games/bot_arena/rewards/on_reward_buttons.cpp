/*
 * Moves its object out of sight at the start; without "ADS" it removes this component and leaves
 * the object.
 */
#include "games/bot_arena/rewards/on_reward_buttons.h"

#include "engine/object/world.h"

namespace Minigames::Skarnvale::Scripts::Other {

void OnRewardButtons::Start() {
    startPos = transform().localPosition;
    transform().localPosition = startPos + engine::Vector3{0, 9999, 0};
    ADS = world().Find("ADS");
    if (!ADS) world().Destroy(this);
}

}  // namespace Minigames::Skarnvale::Scripts::Other
