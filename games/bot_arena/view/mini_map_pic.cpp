/*
 * Keeps a minimap icon at its target's scaled offset from the player, and destroys the icon when
 * the target, or the fighter on it, is gone.
 */
#include "games/bot_arena/view/mini_map_pic.h"

#include <cmath>

#include "engine/object/world.h"
#include "games/bot_arena/fighter/controll.h"
#include "games/bot_arena/round/game_manager.h"

namespace Minigames::Skarnvale::Scripts::Other {

void miniMapPic::Start() {
    if (engine::GameObject* holder = world().Find("GameManager"))
        if (auto* manager = holder->GetComponent<GameManager>())
            playerCharacter = manager->PlayerCharacter;
    if (!playerCharacter) world().Destroy(&gameObject());
}

void miniMapPic::Update() {
    if (!activate) return;
    engine::GameObject* t = target.get();
    if (!t) {
        world().Destroy(&gameObject());
        return;
    }
    if (engine::GameObject* player = playerCharacter.get()) {
        const engine::Vector3 a = t->transform().position();
        const engine::Vector3 p = player->transform().position();
        engine::Vector3 local{(a.x - p.x) * kScale, (a.z - p.z) * kScale, 0};
        // The edge of 0.6 is 30 world units at scale 0.02. A target 40 units away in x gives 0.8,
        // so y gains 999; outside on both axes it gains 1998.
        const int outside = (std::fabs(local.x) > kEdge) + (std::fabs(local.y) > kEdge);
        local.y += 999.0f * static_cast<float>(outside);
        transform().localPosition = local;
    }
    // The object can outlast its `Controll`, so an existing target alone does not prove a living
    // fighter.
    if (Impostor && !t->GetComponent<Controll>()) world().Destroy(&gameObject());
}

}  // namespace Minigames::Skarnvale::Scripts::Other
