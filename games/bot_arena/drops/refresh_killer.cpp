/*
 * Scales the bar by the fighter's `iAttack` over `iAttackMax` and shows or hides it by moving its
 * holder, which stays active throughout.
 */
#include "games/bot_arena/drops/refresh_killer.h"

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
        holder.transform().localPosition = RefreshKiller::kAway;
}

}  // namespace

void RefreshKiller::Awake() {
    FindHolders(transform(), hero, par);
    if (engine::GameObject* p = par.get()) p->transform().localPosition = kAway;
}

void RefreshKiller::Update() {
    engine::GameObject* h = hero.get();
    engine::GameObject* p = par.get();
    if (!h || !p) return;
    const Controll* fighter = h->GetComponent<Controll>();
    // Keeps the division from a zero maximum; until the fighter is first armed, the holder stays
    // where `Awake` put it.
    if (!fighter || fighter->iAttackMax <= 0) return;
    // With 3 left of 12 the share is 0.25 and the scale 0.26; at 0 the holder is moved away.
    const float share = fighter->iAttack / fighter->iAttackMax;
    transform().localScale = {share + 0.01f, 1, 1};
    Place(*p, *h, share > 0);
}

}  // namespace Minigames::Skarnvale::Scripts
