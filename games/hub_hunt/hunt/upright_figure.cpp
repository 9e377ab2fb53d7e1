/*
 * Resets the figure's rotation and picks its mirroring from the parent's heading; a figure without
 * a parent is left alone.
 */
#include "games/hub_hunt/hunt/upright_figure.h"

#include <cmath>

#include "engine/object/game_object.h"

namespace hunt {

void UprightFigure::LateUpdate() {
    engine::Transform& t = transform();
    engine::Transform* character = t.parent();
    if (!character) return;
    engine::Vector3 heading = character->forward();
    // The scale may still be negative from an earlier left turn, so only its size is kept.
    float size = std::fabs(t.localScale.x);
    if (heading.x > 0.2f)
        t.localScale.x = size;
    else if (heading.x < -0.2f)
        t.localScale.x = -size;
    // This sets the world rotation, which cancels the turn inherited from the parent.
    t.SetRotation(engine::Quaternion::identity());
}

}  // namespace hunt
