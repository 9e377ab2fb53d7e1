/*
 * Answers what the player owns from two sources, the shared profile's lists and the stored keys,
 * where either one is enough.
 */
#include "games/bot_arena/shop/ownership.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/profile/player_skin.h"
#include "engine/store/player_prefs.h"

namespace Minigames::Skarnvale::Scripts {

namespace {

bool Holds(const std::vector<int>& list, int index) {
    return std::find(list.begin(), list.end(), index) != list.end();
}

}  // namespace

bool OwnsSkin(int index) {
    return Holds(core::PlayerSkin::Shared().AvaliableMaterials, index) ||
           engine::PlayerPrefs::GetInt("Skin" + std::to_string(index)) == 1;
}

bool OwnsHat(int index) {
    return Holds(core::PlayerSkin::Shared().AvaliableHats, index) ||
           engine::PlayerPrefs::GetInt("Hat" + std::to_string(index)) == 1;
}

void MarkSkinOwned(int index) {
    // OwnsSkin builds the same key and compares it with 1, so index 3 is written and read as
    // "Skin3"; change both together.
    engine::PlayerPrefs::SetInt("Skin" + std::to_string(index), 1);
}

void MarkHatOwned(int index) {
    engine::PlayerPrefs::SetInt("Hat" + std::to_string(index), 1);
}

}  // namespace Minigames::Skarnvale::Scripts
