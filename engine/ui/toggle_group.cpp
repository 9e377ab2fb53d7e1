/*
 * Enforces the one-on rule over the toggles that registered themselves. Queries and changes start
 * from `Members`, a fresh list of the enabled toggles in registration order, so "first" means the
 * earliest registered. Changes go through `Toggle::Set`, which calls back into the group.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

// The result is a separate list, so a toggle that joins or leaves during a callback does not
// disturb a loop over it.
std::vector<Toggle*> ToggleGroup::Members() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& r : toggles_)
        if (Toggle* t = r.get(); t && t->isActiveAndEnabled()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Members())
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : Members())
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // The old flag is restored rather than cleared, so a nested call from a callback does not end
    // the outer call's exemption early.
    bool saved = switchingOff_;
    switchingOff_ = true;
    for (Toggle* t : Members()) t->Set(false, notify);
    switchingOff_ = saved;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (Toggle* t : Members())
        if (t != &toggle && t->isOn()) t->Set(false, notify);
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff) return;
    std::vector<Toggle*> on = ActiveToggles();
    if (on.empty()) {
        std::vector<Toggle*> all = Members();
        if (!all.empty()) all.front()->SetIsOn(true);
        return;
    }
    // Reuses the switch-on path: the first toggle stays and the rest go off with their events.
    NotifyToggleOn(*on.front());
}

void ToggleGroup::Register(Toggle& toggle) {
    // `SetGroup` and `OnEnable` can both register the same toggle; a repeat keeps its place in the
    // order.
    for (const Ref<Toggle>& r : toggles_)
        if (r.get() == &toggle) return;
    // Empty references are dropped here and in `Unregister`, so the list does not collect them.
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == &toggle; });
}

}  // namespace engine
