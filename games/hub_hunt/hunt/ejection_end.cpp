#include "games/hub_hunt/hunt/ejection_end.h"

#include "games/hub_hunt/hunt/decision_script.h"

namespace hunt {

void EjectionEnd::Update() {
    engine::GameObject* panel = continuePanel.get();
    const bool shown = panel && panel->activeInHierarchy();
    if (continueWasShown_ && !shown) {
        Decision_Script* d = decision.get();
        const bool undecided = d && d->gameObject().activeInHierarchy() && !d->ready();
        if (undecided)
            if (engine::GameObject* lost = lostPanel.get()) lost->SetActive(true);
    }
    continueWasShown_ = shown;
}

}  // namespace hunt
