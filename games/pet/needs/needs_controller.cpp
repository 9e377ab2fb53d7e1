/*
 * Connects stored needs to their buttons, bars and warnings by matching each need's name with the
 * button object's name. A timer and every tap go through the same Refresh, which recomputes the
 * levels from the clock.
 */
#include "games/pet/needs/needs_controller.h"

namespace pet {

using namespace engine;

void NeedsController::Start() {
    // The model is loaded before the timer and the taps that read it are set up.
    _needs = Needs::Load();
    _refresh = core::TimeService::Interval(
        1, [this] { Refresh(); }, false, this);
    for (std::size_t i = 0; i < NeedReferences.size(); ++i) {
        Button* root = NeedReferences[i].Root.get();
        if (!root) continue;
        // The handler captures the index, not a reference to the element, which would dangle if
        // the vector reallocated.
        root->onClick.Subscribe(this, [this, i] { Tap(NeedReferences[i]); });
    }
}

void NeedsController::OnDestroy() {
    if (_refresh) _refresh->Kill();
    _refresh.reset();
}

void NeedsController::Refresh() {
    for (const Need& need : _needs.needs) {
        for (const NeedReference& r : NeedReferences) {
            Button* root = r.Root.get();
            if (!root || root->gameObject().name() != need.name) continue;
            const float value = need.Value();
            if (SmoothFillAmount* p = r.Progress.get()) p->Value = value;
            // The exact comparison works because Value clamps a full need to exactly 1.
            if (GameObject* w = r.Warning.get()) w->SetActive(value == 1);
            // The first reference with a matching name is used; a later duplicate is not updated.
            break;
        }
    }
}

void NeedsController::Tap(const NeedReference& reference) {
    Button* root = reference.Root.get();
    if (!root) return;
    for (Need& need : _needs.needs) {
        if (need.name != root->gameObject().name()) continue;
        need.Reduce(0.2f);
        break;
    }
    _needs.Save();
    Refresh();
}

}  // namespace pet
