/*
 * Restarts a halted round by acting on whichever pieces the scene holds, skipping those it does
 * not find. `EndDecision` is the path after an ejection, and `ContinueAfterTimeOver` runs it last.
 */
#include "games/hub_hunt/hunt/continue_round.h"

#include "games/hub_hunt/hunt/decision_script.h"
#include "games/hub_hunt/round/health_bar.h"
#include "games/hub_hunt/round/scene_lookup.h"
#include "games/hub_hunt/round/time_over.h"

namespace hunt {

void EndDecision(engine::Scene& scene) {
    if (Decision_Script* decision = FindInScene<Decision_Script>(scene))
        decision->OnAnimationSurviveEnd();
}

void ContinueAfterTimeOver(engine::Scene& scene) {
    if (HealthBar* bar = FindInScene<HealthBar>(scene, true)) bar->TimeCount = 100;
    if (TimeOver* over = FindInScene<TimeOver>(scene, true)) over->gameObject().SetActive(false);
    EndDecision(scene);
}

}  // namespace hunt
