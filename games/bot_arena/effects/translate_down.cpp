/*
 * Sinks the object after a delay and then switches it off, about 2.1 units lower (3 s at 0.7 per
 * second).
 */
#include "games/bot_arena/effects/translate_down.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace Minigames::Skarnvale::Scripts::Other {

void TranslateDown::Update() {
    const float dt = world().time().deltaTime;
    timer += dt;
    if (timer > 2) transform().Translate({0, -0.7f * dt, 0});
    if (timer > 5) gameObject().SetActive(false);
}

}  // namespace Minigames::Skarnvale::Scripts::Other
