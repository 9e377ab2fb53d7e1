/*
 * Passes trigger events on to the round's manager, which sits on the border's parent. A 2D exit
 * becomes a `BorderExit` call with the border's type as a number, while a 3D entry at an
 * `UpOrDown` border flips the manager's tilt flag.
 */
#include "games/arcade/ring/border.h"

#include "engine/object/game_object.h"
#include "engine/physics/collider_2d.h"
#include "games/arcade/ring/game_manager_circle.h"

namespace arcade {

namespace {

GameManager_Circle* ManagerOf(const engine::Component& border) {
    // A border without a parent finds no manager, and its events do nothing.
    engine::Transform* parent = border.transform().parent();
    return parent ? parent->gameObject().GetComponent<GameManager_Circle>() : nullptr;
}

}  // namespace

void Border::OnTriggerExit2D(engine::Collider2D& other) {
    if (GameManager_Circle* manager = ManagerOf(*this))
        manager->BorderExit(other.gameObject(), static_cast<int>(TypeOfBorder));
}

void Border::OnTriggerEnter(engine::Collider& /*other*/) {
    if (TypeOfBorder != Type2::UpOrDown) return;
    if (GameManager_Circle* manager = ManagerOf(*this)) manager->border = !manager->border;
}

}  // namespace arcade
