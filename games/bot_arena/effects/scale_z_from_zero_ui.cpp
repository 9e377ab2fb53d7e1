/*
 * Animates the streak label as a small state machine on frame time: Start sets up sizes and
 * speeds, Update alternates between growing and shrinking until the time is up.
 */
#include "games/bot_arena/effects/scale_z_from_zero_ui.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/text.h"

namespace Minigames::Skarnvale::Scripts::Other {

using engine::Vector3;

void ScaleZfromZeroUI::Start() {
    zoomSpeed = 0.1f;
    startSpeed = 5;
    engine::Transform& t = transform();
    t.localScale = Vector3::one() * 0.2f;
    sc = startSc = t.localScale.x;
    speed = startSpeed != 0 ? startSpeed : 0.3f;
    if (scale == 0) scale = 1.05f;
    // Starting below startSc makes the first shrinking frame turn straight to growing, with trig
    // at 1. The fast speed therefore lasts for one rise and one fall, and the second turn brings
    // in zoomSpeed.
    sc = 0.01f;
    step = 1;
    t.localScale = Vector3::zero();
}

void ScaleZfromZeroUI::Update() {
    if (ending_) return;
    const float dt = world().time().deltaTime;
    timerEnd += dt;
    if (timerEnd > 4.5f) {
        if (auto* label = GetComponent<engine::Text>()) label->text.clear();
        ending_ = true;
        world().Destroy(this);
        return;
    }
    engine::Transform& t = transform();
    if (step == 1) {
        sc -= dt * speed;
        t.localScale = {sc, sc, 1};
        if (sc < startSc) {
            step = 0;
            ++trig;
            if (trig >= 2) speed = zoomSpeed;
        }
    } else {
        sc += dt * speed;
        t.localScale = {sc, sc, 1};
        if (sc > startSc * scale) step = 1;
    }
}

}  // namespace Minigames::Skarnvale::Scripts::Other
