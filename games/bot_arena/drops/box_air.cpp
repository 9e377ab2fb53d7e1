/*
 * Drops a crate from the height `SetItem` gives it, frame by frame, until `Land` replaces it with
 * a pickup. `SetItem` must come first, since it records the `x` and `z` that the landing uses.
 */
#include "games/bot_arena/drops/box_air.h"

#include "engine/anim/animation.h"
#include "engine/object/world.h"
#include "games/bot_arena/effects/rotate.h"
#include "games/bot_arena/round/game_manager.h"
#include "games/bot_arena/view/mini_map.h"

namespace Minigames::Skarnvale::Scripts {

void BoxAir::SetItem(std::int32_t num) {
    item = num;
    // The shadow is detached with its world position kept, and before the lift; otherwise it would
    // rise with the box.
    if (engine::GameObject* s = shadow.get()) s->transform().SetParent(nullptr, true);
    engine::Transform& t = transform();
    t.SetPosition(t.position() + engine::Vector3{0, 60, 0});
    x = t.position().x;
    z = t.position().z;
}

void BoxAir::Update() {
    if (landed_) return;
    const float dt = world().time().deltaTime;
    engine::Transform& t = transform();
    t.SetPosition(t.position() - engine::Vector3{0, 15 * dt, 0});
    scales += 0.2f * dt;
    if (engine::GameObject* s = shadow.get()) s->transform().localScale = {scales, scales, scales};
    if (t.position().y < 0) Land();
}

void BoxAir::Land() {
    landed_ = true;
    engine::World& w = world();
    engine::Transform& t = transform();
    // The last step usually ends a little below the ground, by up to 0.3 at 0.02 s a frame, so the
    // box is put back at y = 0 before the pickup copies its position.
    t.SetPosition({x, 0, z});
    if (engine::GameObject* crate = box.get()) {
        if (auto* spin = crate->GetComponent<Other::Rotate>()) w.Destroy(spin);
        if (auto* opening = crate->GetComponent<engine::Animation>()) opening->Play();
    }
    GameManager* manager = nullptr;
    if (engine::GameObject* holder = w.Find("GameManager"))
        manager = holder->GetComponent<GameManager>();
    // An item outside the list makes no pickup, but the box still opens and is cleared away.
    if (manager && item >= 0 && item < static_cast<std::int32_t>(manager->Items.size())) {
        const engine::Prefab& templ = manager->Items[static_cast<std::size_t>(item)];
        engine::GameObject* made = w.Instantiate(templ, t.position(), t.rotation());
        made->SetName(templ.name);
        pickup = made;
    }
    w.Destroy(&gameObject(), 3);
    // Detached in `SetItem`, the shadow would not go with the box.
    if (engine::GameObject* s = shadow.get()) w.Destroy(s);
    if (engine::GameObject* p = parachute.get()) w.Destroy(p);
    w.Destroy(this);
    if (engine::GameObject* made = pickup.get())
        if (engine::GameObject* map = w.Find("map"))
            if (auto* mini = map->GetComponent<Other::miniMap>()) mini->CreateOnMap(made);
}

}  // namespace Minigames::Skarnvale::Scripts
