/*
 * Follows the sphere in x and z at a fixed y = -10, so that a fall from anywhere on the path ends
 * in the trigger, and passes each entry on to the manager's `EndGame`.
 */
#include "games/arcade/zigzag/fail_area.h"

#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "games/arcade/zigzag/game_manager_zigzag.h"
#include "games/arcade/zigzag/player_control.h"

namespace arcade {

using namespace engine;

void FailArea::Update() {
    if (GameObject* sphere = Find(PlayerControl::kObjectName)) {
        const Vector3 at = sphere->transform().position();
        transform().SetPosition({at.x, -10, at.z});
    }
}

void FailArea::OnTriggerEnter(Collider& /*other*/) {
    if (GameObject* manager = Find(GameManager_ZigZag::kObjectName))
        if (auto* game = manager->GetComponent<GameManager_ZigZag>()) game->EndGame();
}

}  // namespace arcade
