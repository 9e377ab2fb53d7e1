/*
 * Scales the bar by the fighter's `ad_temp` over `attackDelay` and moves the holder to the fighter
 * or out of sight. `Awake` only finds the two objects, so the holder is first placed by `Update`.
 */
#include "games/bot_arena/drops/refresh_slash.h"

#include "games/bot_arena/fighter/controll.h"

namespace Minigames::Skarnvale::Scripts {

namespace {

void FindHolders(engine::Transform& bar, engine::Ref<engine::GameObject>& hero,
                 engine::Ref<engine::GameObject>& par) {
    engine::Transform* parent = bar.parent();
    if (!parent) return;
    par = &parent->gameObject();
    if (engine::Transform* grand = parent->parent()) hero = &grand->gameObject();
}

void Place(engine::GameObject& holder, engine::GameObject& fighter, bool shown) {
    if (shown)
        holder.transform().SetPosition(fighter.transform().position());
    else
        holder.transform().localPosition = engine::Vector3{999, 999, 999};
}

}  // namespace

void RefreshSlash::Awake() {
    FindHolders(transform(), hero, par);
}

void RefreshSlash::Update() {
    engine::GameObject* h = hero.get();
    engine::GameObject* p = par.get();
    if (!h || !p) return;
    const Controll* fighter = h->GetComponent<Controll>();
    if (!fighter) return;
    // With `ad_temp` 0.5 and `attackDelay` 2 the share is 0.25 and the bar shows. It is not capped
    // at 1, but from 1 on the holder is out of sight.
    const float share = fighter->attackDelay > 0 ? fighter->ad_temp / fighter->attackDelay : 1;
    transform().localScale = {share, 1, 1};
    Place(*p, *h, share < 1);
}

}  // namespace Minigames::Skarnvale::Scripts
