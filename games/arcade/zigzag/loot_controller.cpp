/*
 * Turns a pickup about its y axis by frame time and reports its first trigger entry to the
 * manager, which keeps the score.
 */
#include "games/arcade/zigzag/loot_controller.h"

#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/object/time.h"
#include "games/arcade/zigzag/game_manager_zigzag.h"

namespace arcade {

using namespace engine;

void LootController::Update() {
    transform().Rotate({0, 50 * Time::deltaTime(), 0});
}

void LootController::OnTriggerEnter(Collider& /*other*/) {
    if (taken_) return;
    taken_ = true;
    if (GameObject* manager = Find(GameManager_ZigZag::kObjectName))
        if (auto* game = manager->GetComponent<GameManager_ZigZag>()) game->PickUpLoot();
    // The pickup goes even when no manager is found.
    Destroy(&gameObject());
}

}  // namespace arcade
