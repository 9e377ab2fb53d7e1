/*
 * Plays a short pop on frame time: Start records the object's size and shrinks it, then Update
 * drives the scale up past that size and back down to it, where only this component is destroyed.
 */
#include "games/bot_arena/effects/button_click_effect.h"

#include "engine/object/transform.h"
#include "engine/object/world.h"

namespace Minigames::Skarnvale::Scripts::Other {

using engine::Vector3;

void ButtonClickEffect::Start() {
    engine::Transform& t = transform();
    start_x = t.localScale.x;
    t.localScale = t.localScale * 0.8f;
    speed = 1.5f;
}

void ButtonClickEffect::Update() {
    engine::Transform& t = transform();
    const float s = t.localScale.x;
    const float dt = world().time().deltaTime;
    if (step == 0) {
        // The limit is tested on the scale the previous frame left, so an overshoot shows for one
        // frame before it is clamped.
        if (s > 1.1f * start_x) {
            t.localScale = Vector3::one() * (1.1f * start_x);
            step = 1;
        } else {
            t.localScale = Vector3::one() * (s + dt * speed);
        }
    } else {
        if (s < start_x) {
            t.localScale = Vector3::one() * start_x;
            world().Destroy(this);
        } else {
            t.localScale = Vector3::one() * (s - dt * speed);
        }
    }
}

}  // namespace Minigames::Skarnvale::Scripts::Other
