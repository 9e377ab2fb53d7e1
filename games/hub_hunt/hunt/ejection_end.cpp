/*
 * Watches for the frame in which the continue panel goes from shown to hidden, waits out the
 * grace, then decides once whether the round is lost.
 */
#include "games/hub_hunt/hunt/ejection_end.h"

#include "engine/object/world.h"
#include "games/hub_hunt/hunt/decision_script.h"

namespace hunt {

bool EjectionEnd::Undecided() const {
    const Decision_Script* d = decision.get();
    return d && d->gameObject().activeInHierarchy() && !d->ready();
}

bool EjectionEnd::RoundEnded() const {
    for (const auto& panel : endPanels)
        if (panel && panel->activeInHierarchy()) return true;
    const engine::GameObject* lost = lostPanel.get();
    return lost && lost->activeInHierarchy();
}

void EjectionEnd::Update() {
    const engine::GameObject* panel = continuePanel.get();
    const bool shown = panel && panel->activeInHierarchy();
    const double now = world().time().time;
    if (continueWasShown_ && !shown) {
        pending_ = true;
        closedAt_ = now;
    }
    // Showing again cancels the wait, so the next close starts a full one.
    if (shown) pending_ = false;
    continueWasShown_ = shown;
    if (!pending_ || now - closedAt_ < kGrace) return;
    // Cleared before the checks, so one close is judged once, whatever they find.
    pending_ = false;
    if (Undecided() && !RoundEnded())
        if (engine::GameObject* lost = lostPanel.get()) lost->SetActive(true);
}

}  // namespace hunt
