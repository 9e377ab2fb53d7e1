#pragma once

#include <string>

namespace Minigames::Skarnvale::Scripts {

/// What a rewarded ad grants: its kind ("200coins", "claim_x3", "speed_up", "weapon_start") and
/// an amount (200 for "200coins"; nothing reads it).
struct RewardRecord {
    std::string kind;
    double amount = 0;
};

}  // namespace Minigames::Skarnvale::Scripts
