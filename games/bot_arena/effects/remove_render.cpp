/*
 * Switches the object's renderer off in Awake, so it is already hidden when the Start methods run.
 */
#include "games/bot_arena/effects/remove_render.h"

#include "engine/object/game_object.h"
#include "engine/render/renderer.h"

namespace Minigames::Skarnvale::Scripts::Other {

void removeRender::Awake() {
    if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
}

}  // namespace Minigames::Skarnvale::Scripts::Other
