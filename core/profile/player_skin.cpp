/*
 * Creates the shared skin asset on first use and returns that same object from then on.
 */
#include "core/profile/player_skin.h"

namespace core {

PlayerSkin& PlayerSkin::Shared() {
    static PlayerSkin asset;
    return asset;
}

}  // namespace core
