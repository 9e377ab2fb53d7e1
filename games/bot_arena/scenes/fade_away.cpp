/*
 * Ages an effect by game time, scaling and fading it until it destroys its own object.
 */
#include "games/bot_arena/scenes/fade_away.h"

#include "engine/object/world.h"
#include "engine/render/shape_renderer.h"

namespace bot_arena {

void FadeAway::Update() {
    const float dt = world().time().deltaTime;
    age_ += dt;
    transform().localScale = transform().localScale * (1 + grow * dt);
    // With lifetime 0.6 and age 0.3 this is 0.5; past the lifetime it turns negative, hence the
    // clamp.
    const float left = 1 - age_ / lifetime;
    for (auto* shape : gameObject().GetComponentsInChildren<engine::ShapeRenderer>())
        shape->color.a = left < 0 ? 0 : left;
    if (age_ >= lifetime) world().Destroy(&gameObject());
}

}  // namespace bot_arena
