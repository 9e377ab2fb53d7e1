/*
 * Flips an on/off value and keeps it consistent with an optional group. Both setters and clicks
 * end in `Set`, which asks the group before switching off and tells it after switching on.
 * Membership follows enabling: `OnEnable` registers and `OnDisable` unregisters.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Unregister(*this);
    group_.Reset(group);
    // A disabled toggle only remembers the group; `OnEnable` registers it later.
    if (group && isActiveAndEnabled()) {
        group->Register(*this);
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) {
        g->Register(*this);
        if (isOn_) g->NotifyToggleOn(*this);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->Unregister(*this);
    Selectable::OnDisable();
}

void Toggle::OnPointerClick() {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::Start() {
    ShowGraphic();
}

void Toggle::Set(bool value, bool notify) {
    if (value == isOn_) {
        ShowGraphic();  // the check mark may have been assigned since
        return;
    }
    ToggleGroup* g = group_.get();
    bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    // The last toggle on in a group that forbids none stays on.
    if (!value && grouped && !g->allowSwitchOff && !g->switchingOff_) {
        bool another = false;
        for (Toggle* t : g->ActiveToggles()) another = another || t != this;
        if (!another) return;
    }
    isOn_ = value;
    // `isOn_` must be set first: the group switches the others off through `Set(false)`, and each
    // is refused unless it finds another toggle on. The others therefore raise their events before
    // this one does.
    if (isOn_ && grouped) g->NotifyToggleOn(*this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Raise(isOn_);
}

void Toggle::ShowGraphic() const {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

}  // namespace engine
