/*
 * Stops a round once, when an end panel is enabled, by switching off the listed components and
 * hiding the listed objects.
 */
#include "games/hub_hunt/hunt/round_end.h"

#include "engine/base/log.h"
#include "games/hub_hunt/round/scene_lookup.h"

namespace hunt {

void RoundEnd::End() {
    if (ended_) return;
    // Set before the loops, so a call that arrives while they disable and hide things returns at
    // once.
    ended_ = true;
    for (const auto& component : stopped)
        if (engine::Component* c = component.get()) c->SetEnabled(false);
    for (const auto& object : hidden)
        if (engine::GameObject* go = object.get()) go->SetActive(false);
    engine::Log::Info("The round is over", this);
}

void EndsTheRound::OnEnable() {
    if (RoundEnd* round = FindInScene<RoundEnd>(scene())) round->End();
}

}  // namespace hunt
