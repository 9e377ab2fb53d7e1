/*
 * Turns the object every frame by an angle scaled with frame time, whatever the frame rate.
 */
#include "games/bot_arena/effects/rotate.h"

#include "engine/object/transform.h"
#include "engine/object/world.h"

namespace Minigames::Skarnvale::Scripts::Other {

void Rotate::Update() {
    transform().Rotate(RotVector3 * world().time().deltaTime);
}

}  // namespace Minigames::Skarnvale::Scripts::Other
