/*
 * Gives the object's renderer its sorting order once, at start, so a later change of the field has
 * no effect.
 */
#include "games/bot_arena/effects/on_text_layer.h"

#include "engine/object/game_object.h"
#include "engine/render/renderer.h"

namespace Minigames::Skarnvale::Scripts::Other {

void OnTextLayer::Start() {
    if (Order == 0) Order = 600;
    if (auto* renderer = GetComponent<engine::Renderer>()) renderer->sortingOrder = Order;
}

}  // namespace Minigames::Skarnvale::Scripts::Other
