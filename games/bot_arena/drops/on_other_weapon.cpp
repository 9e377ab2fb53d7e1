/*
 * Passes the trigger entries of a weapon model on to the fighter above it, which decides what a
 * hit does.
 */
#include "games/bot_arena/drops/on_other_weapon.h"

#include "engine/physics/collider.h"
#include "games/bot_arena/fighter/controll.h"

namespace Minigames::Skarnvale::Scripts::Other {

void OnOtherWeapon::Start() {
    engine::Transform* t = &transform();
    for (int level = 0; level < 4 && t; ++level) t = t->parent();
    if (t) Hero = &t->gameObject();
}

void OnOtherWeapon::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* hero = Hero.get();
    // Skips the fighter's own object only; a collider on one of its child objects is still passed
    // on.
    if (!hero || &other.gameObject() == hero) return;
    if (Controll* fighter = hero->GetComponent<Controll>())
        fighter->CollisionDo(other.gameObject());
}

}  // namespace Minigames::Skarnvale::Scripts::Other
