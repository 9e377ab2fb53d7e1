/*
 * Opens and closes the banner through its y scale: Start captures the widths, Update moves the
 * height by a timer, and Restart rewinds both while the component is alive.
 */
#include "games/bot_arena/effects/text_info.h"

#include <algorithm>

#include "engine/object/transform.h"
#include "engine/object/world.h"

namespace Minigames::Skarnvale::Scripts::Other {

void textInfo::Start() {
    speed = 0.8f;
    engine::Transform& t = transform();
    x = t.localScale.x;
    z = t.localScale.z;
    y = 0;
    t.localScale = {x, 0, z};
    started_ = true;
}

void textInfo::Restart() {
    // Before Start, x and z are still 0 and would flatten the banner; after the end, destruction
    // is already requested.
    if (!started_ || ended_) return;
    timer = 0;
    y = 0;
    transform().localScale = {x, y, z};
}

void textInfo::Update() {
    if (ended_) return;
    const float dt = world().time().deltaTime;
    timer += dt;
    if (timer <= 3) {
        y = std::min(y + dt * speed, 0.2f);
    } else {
        y -= dt * speed;
        if (y < 0) {
            y = 0;
            ended_ = true;
            world().Destroy(this);
        }
    }
    transform().localScale = {x, y, z};
}

}  // namespace Minigames::Skarnvale::Scripts::Other
