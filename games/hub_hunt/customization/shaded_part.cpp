/*
 * Recomputes the target's colour from the source's current colour, skipping when either renderer
 * is gone.
 */
#include "games/hub_hunt/customization/shaded_part.h"

#include "core/looks/looks.h"

namespace hub {

void ShadedPart::Apply() {
    engine::ShapeRenderer* from = source.get();
    engine::ShapeRenderer* to = target.get();
    if (from && to) to->color = core::Looks::Shade(from->color, factor);
}

}  // namespace hub
