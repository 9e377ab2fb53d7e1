#pragma once

namespace Minigames::Skarnvale::Scripts {

/// Whether skin (or hat) `index` is the player's: the profile's owned list holds it, or the
/// arena's own key ("Skin" + index, "Hat" + index) is 1 (what the arena's gold bought).
bool OwnsSkin(int index);
bool OwnsHat(int index);
/// Marks it bought with the arena's gold (the arena's key only; the profile stays the hub's).
void MarkSkinOwned(int index);
void MarkHatOwned(int index);

}  // namespace Minigames::Skarnvale::Scripts
