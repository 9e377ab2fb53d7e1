/*
 * Copies a colour once, at start; later changes to the source are not followed.
 */
#include "games/bot_arena/shop/copy_material.h"

#include "engine/object/world.h"
#include "engine/render/shape_renderer.h"

namespace Minigames::Skarnvale::Scripts {

void CopyMaterial::Start() {
    auto* own = gameObject().GetComponent<engine::ShapeRenderer>();
    engine::GameObject* from = fromMaterial.get();
    auto* source = from ? from->GetComponent<engine::ShapeRenderer>() : nullptr;
    if (own && source) own->color = source->color;
    // Removes only this component; the object and its new colour stay.
    world().Destroy(this);
}

}  // namespace Minigames::Skarnvale::Scripts
