/*
 * Derives a control's visual state from its pointer flags, selection and interactability, and
 * tints the target graphic to match. `RefreshState` compares the computed state and target with
 * what was last shown and calls `ApplyTint` only on a difference. `Update` polls it, which is how
 * changes in public fields and canvas groups are noticed.
 */
#include "engine/ui/selectable.h"

#include "engine/object/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_layout.h"

namespace engine {

Color ColorBlock::ColorFor(SelectionState state) const {
    Color c = normalColor;
    switch (state) {
        case SelectionState::Normal:
            c = normalColor;
            break;
        case SelectionState::Highlighted:
            c = highlightedColor;
            break;
        case SelectionState::Pressed:
            c = pressedColor;
            break;
        case SelectionState::Selected:
            c = selectedColor;
            break;
        case SelectionState::Disabled:
            c = disabledColor;
            break;
    }
    // The multiplier scales alpha as well, so a value of 0.5 also halves the opacity.
    return {c.r * colorMultiplier, c.g * colorMultiplier, c.b * colorMultiplier,
            c.a * colorMultiplier};
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::Resolve(gameObject()).interactable;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::Awake() {
    UiLayout::EnsureRectTransform(gameObject());
}

void Selectable::OnEnable() {
    // Forgetting the last tint makes the refresh apply one even when the state is still Normal.
    shown_ = false;
    RefreshState(true);
}

void Selectable::Update() {
    RefreshState(false);
}

void Selectable::OnDisable() {
    // Clearing both flags keeps a press from surviving into the next enable. The state is set
    // directly because `ComputeState` looks at `isActiveAndEnabled()` and could give Disabled.
    pointerInside_ = false;
    pointerDown_ = false;
    state_ = SelectionState::Normal;
    ApplyTint(true);
    shown_ = false;
}

// The order of the tests is the priority. A press dragged off the control fails the first two
// pointer tests and shows Selected or Normal until the pointer returns.
SelectionState Selectable::ComputeState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    if (IsSelected()) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
    SelectionState next = ComputeState();
    bool retarget = tinted_.get() != TargetGraphic();
    if (shown_ && next == state_ && !retarget) return;
    state_ = next;
    // A first tint or a new target takes its colour at once; only a state change on the same
    // graphic fades.
    ApplyTint(instant || !shown_ || retarget);
    shown_ = true;
}

void Selectable::ApplyTint(bool instant) {
    Graphic* g = TargetGraphic();
    // Recorded before the early return, so with `Transition::None` the next `Update` does not see
    // a new target again.
    tinted_.Reset(g);
    if (transition != Transition::ColorTint || !g) return;
    g->CrossFadeColor(colors.ColorFor(state_), instant ? 0.0f : colors.fadeDuration);
}

}  // namespace engine
