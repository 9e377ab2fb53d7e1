#include "games/hub_hunt/hunt/enemy_vision.h"

#include "games/hub_hunt/hunt/npc.h"

namespace hunt {

void EnemyVision::Start() {
    _npcScript = GetComponent<NPC>();
}

}  // namespace hunt
