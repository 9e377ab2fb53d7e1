/*
 * Applies an entry's ownership to the parent cell's button and removes the lock once the entry is
 * owned.
 */
#include "games/bot_arena/shop/lock_skin.h"

#include "engine/object/world.h"
#include "engine/ui/button.h"
#include "games/bot_arena/shop/ownership.h"

namespace Minigames::Skarnvale::Scripts {

bool LockSkin::IsUnlocked() const {
    return OwnsHat(index);
}

void LockSkin::Refresh() {
    engine::Transform* parent = transform().parent();
    engine::Button* cell = parent ? parent->gameObject().GetComponent<engine::Button>() : nullptr;
    for (const bool hats : {false, true}) {
        if (!(hats ? hat : skin)) continue;
        const bool owned = hats ? OwnsHat(index) : OwnsSkin(index);
        if (cell) cell->interactable = owned;
        if (owned) {
            world().Destroy(&gameObject());
            // With both flags set, an owned skin ends the check here; the hat is tested only after
            // an unowned skin.
            return;
        }
    }
}

}  // namespace Minigames::Skarnvale::Scripts
