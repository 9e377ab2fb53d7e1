/*
 * Hands the listed crewmembers their first destinations at random, once, at start.
 */
#include "games/hub_hunt/hunt/random_direction_for_npc.h"

#include "engine/base/random.h"
#include "games/hub_hunt/hunt/npc.h"

namespace hunt {

void RandomDirectionForNPC::Start() {
    // Without points there is no valid index to draw, so the crew keep the destinations they
    // already have.
    if (ListOfDirectionPoints.empty()) return;
    const int count = static_cast<int>(ListOfDirectionPoints.size());
    for (const engine::Ref<NPC>& npc : NPCCharacters)
        if (NPC* n = npc.get())
            n->movePositionTransform =
                ListOfDirectionPoints[static_cast<std::size_t>(engine::Random::Range(0, count))];
}

}  // namespace hunt
