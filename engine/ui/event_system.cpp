/*
 * Turns screen positions into presses, drags, clicks and hover on interface controls, and passes
 * typing to the focused input field. A position is classified by taking the front graphic hit and
 * climbing to a control; a press remembers that control, and the release compares it with what
 * then lies under the pointer. Clicking by name finds an object and sends a full tap through the
 * same path. Control and handler code runs inside these calls and may destroy objects, this system
 * included, so references that read null afterwards guard the later steps.
 */
#include "engine/ui/event_system.h"

#include <vector>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_layout.h"

namespace engine {

const char* TapOutcomeName(TapOutcome outcome) {
    switch (outcome) {
        case TapOutcome::Clicked:
            return "Clicked";
        case TapOutcome::Pressed:
            return "Pressed";
        case TapOutcome::Released:
            return "Released";
        case TapOutcome::NotInteractable:
            return "NotInteractable";
        case TapOutcome::NoControl:
            return "NoControl";
        case TapOutcome::World:
            return "World";
        case TapOutcome::InputDisabled:
            return "InputDisabled";
    }
    return "?";
}

// Prefers an active system. If there are only inactive ones it returns the first instead of
// creating another, so input that was switched off stays off.
EventSystem& EventSystem::Current() {
    World& world = World::Current();
    std::vector<EventSystem*> all = world.FindObjectsOfType<EventSystem>(true);
    for (EventSystem* e : all)
        if (e->isActiveAndEnabled()) return *e;
    if (!all.empty()) return *all.front();
    // In the persistent scene, so a scene change does not take input away.
    GameObject* go = world.persistentScene().CreateObject("EventSystem");
    return *go->AddComponent<EventSystem>();
}

// Starts at the object itself, so a hit on a label inside a button finds the button. Disabled
// controls are passed over, but one that is merely not interactable is returned and hides any
// control above it.
Selectable* EventSystem::ControlOf(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (Selectable* s : t->gameObject().GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

// Changes no state, which lets TryClick probe with it. Pressed here means only that a press would
// land; the callers replace it with what really happened.
TapResult EventSystem::Classify(Vector2 screenPos) const {
    TapResult r;
    r.position = screenPos;
    std::vector<UiDrawItem> hits = UiLayout::Raycast(world(), screenPos);
    if (hits.empty()) {
        r.outcome = TapOutcome::World;
        return r;
    }
    GameObject& top = hits.front().graphic->gameObject();
    r.hit.Reset(&top);
    Selectable* control = ControlOf(top);
    r.control.Reset(control);
    if (!control)
        r.outcome = TapOutcome::NoControl;
    else if (!control->IsInteractable())
        r.outcome = TapOutcome::NotInteractable;
    else
        r.outcome = TapOutcome::Pressed;
    return r;
}

TapResult EventSystem::PointerDown(Vector2 screenPos) {
    if (!isActiveAndEnabled()) return {TapOutcome::InputDisabled, screenPos, {}, {}};
    Ref<EventSystem> self(this);
    // A second press with no release between must not leave the earlier control marked as down.
    ReleasePress();
    down_ = true;
    position_ = screenPos;
    TapResult r = Classify(screenPos);
    // A press anywhere but on the focused field ends its edit, as a phone's keyboard closes.
    EndFocusExcept(r.control.get());
    // Ending the edit may have run code that destroyed this system, and then no member may be
    // touched.
    if (!self) return r;
    if (r.outcome == TapOutcome::World) {
        SetHovered(nullptr);
        worldTouched.Raise(screenPos);
        return r;
    }
    Selectable* control = r.control.get();
    // Checked again because ending the edit may have destroyed the control or made it refuse input
    // since it was classified.
    if (r.outcome != TapOutcome::Pressed || !control || !control->IsInteractable()) {
        SetHovered(nullptr);
        return r;
    }
    // The press is fully recorded before OnPointerDown runs the control's own code, and nothing
    // after that call touches the control or this system.
    pressed_.Reset(control);
    control->pointerDown_ = true;
    SetHovered(control);
    control->RefreshState(false);
    control->OnPointerDown(screenPos);
    return r;
}

TapResult EventSystem::PointerUp(Vector2 screenPos) {
    if (!isActiveAndEnabled()) return {TapOutcome::InputDisabled, screenPos, {}, {}};
    down_ = false;
    position_ = screenPos;
    // Takes the press out of the member first, so code run below finds none held. The local
    // reference then tells whether the control survived OnPointerUp.
    Ref<Selectable> pressed = pressed_;
    pressed_.Reset();
    TapResult r = Classify(screenPos);
    if (!pressed) {
        // With nothing held there is no click to make, and Pressed would report a press that this
        // call did not do.
        if (r.outcome == TapOutcome::Pressed) r.outcome = TapOutcome::Released;
        return r;
    }
    // A lifted finger leaves the control, so it shows its resting state again.
    pressed->pointerDown_ = false;
    if (hovered_ == pressed) SetHovered(nullptr);
    pressed->OnPointerUp(screenPos);
    if (!pressed) {
        r.outcome = TapOutcome::Released;
        return r;
    }
    pressed->RefreshState(false);
    // A click needs the release to land on the same control, still interactable. Pressing A and
    // lifting over B ends as Released with A in `control`, while `hit` keeps what lay under the
    // finger.
    if (r.control.get() == pressed.get() && pressed->IsInteractable()) {
        r.outcome = TapOutcome::Clicked;
        pressed->OnPointerClick();
        return r;
    }
    r.outcome = TapOutcome::Released;
    r.control = pressed;
    return r;
}

// The release follows even a press that met no control, so that `down_` is cleared. The press's
// outcome is returned then: if a `worldTouched` handler puts a button under the finger, the tap
// still reads World.
TapResult EventSystem::Tap(Vector2 screenPos) {
    Ref<EventSystem> self(this);
    TapResult down = PointerDown(screenPos);
    if (!self || down.outcome == TapOutcome::InputDisabled) return down;
    TapResult up = PointerUp(screenPos);
    return down.outcome == TapOutcome::Pressed ? up : down;
}

TapResult EventSystem::PointerMove(Vector2 screenPos) {
    if (!isActiveAndEnabled()) return {TapOutcome::InputDisabled, screenPos, {}, {}};
    position_ = screenPos;
    TapResult r = Classify(screenPos);
    SetHovered(r.outcome == TapOutcome::Pressed ? r.control.get() : nullptr);
    if (!down_) return r;
    // The held control gets the drag wherever the pointer is, while hover follows what lies
    // beneath it.
    if (Selectable* held = pressed_.get(); held && held->IsInteractable()) held->OnDrag(screenPos);
    return r;
}

// A name containing '/' is looked up as one path. A bare name tries each active object that bears
// it until a click succeeds; if none does, the first failure is the one logged and returned.
ClickResult EventSystem::ClickByName(std::string_view nameOrPath) {
    ClickResult result;
    if (!isActiveAndEnabled()) {
        result.status = ClickStatus::InputDisabled;
        result.message = fmt::format("Cannot click '{}': the event system is inactive", nameOrPath);
        Log::Warning(result.message, this);
        return result;
    }
    std::vector<GameObject*> candidates;
    if (nameOrPath.find('/') != std::string_view::npos) {
        if (GameObject* go = world().Find(nameOrPath)) candidates.push_back(go);
    } else {
        for (GameObject* go : world().AllObjects())
            if (go->activeInHierarchy() && go->name() == nameOrPath) candidates.push_back(go);
    }
    if (candidates.empty()) {
        result.message =
            fmt::format("Cannot click '{}': no active object has that name", nameOrPath);
        Log::Warning(result.message);
        return result;
    }
    std::vector<Ref<GameObject>> refs(candidates.begin(), candidates.end());
    bool haveFirst = false;
    for (const Ref<GameObject>& ref : refs) {
        // An earlier attempt's callbacks may have destroyed the others.
        GameObject* go = ref.get();
        if (!go || !go->activeInHierarchy()) continue;
        ClickResult attempt = TryClick(*go);
        if (attempt.ok()) return attempt;
        if (!haveFirst) result = std::move(attempt);
        haveFirst = true;
    }
    Log::Warning(result.message);
    return result;
}

ClickResult EventSystem::TryClick(const GameObject& object) {
    ClickResult r;
    const std::string& name = object.name();
    Selectable* control = ControlOf(object);
    if (!control) {
        r.status = ClickStatus::NotClickable;
        r.message = fmt::format("Cannot click '{}': it has no Button or other control", name);
        return r;
    }
    r.control.Reset(control);
    if (!control->IsInteractable()) {
        r.status = ClickStatus::NotInteractable;
        r.message = fmt::format("Cannot click '{}': it is not interactable", name);
        return r;
    }
    Vector2 centre = UiLayout::ScreenRect(object).center();
    r.position = centre;
    TapResult probe = Classify(centre);
    // Compares controls and not objects, so a label drawn over its own button is not in the way,
    // while a separate panel on top is.
    if (probe.control.get() != control) {
        r.status = ClickStatus::Unreachable;
        GameObject* hit = probe.hit.get();
        r.message =
            hit ? fmt::format("Cannot click '{}': a tap at its centre ({}, {}) reaches '{}'", name,
                              centre.x, centre.y, hit->name())
                : fmt::format(
                      "Cannot click '{}': a tap at its centre ({}, {}) reaches "
                      "no user interface",
                      name, centre.x, centre.y);
        return r;
    }
    std::string label = name;  // the click may destroy the object
    // A full tap, so hover, press, release and the end of another field's edit happen as they do
    // for a finger.
    TapResult tap = Tap(centre);
    if (tap.clicked()) {
        r.status = ClickStatus::Clicked;
        return r;
    }
    // The probe passed, yet code run by the press can still move, cover or lock the control before
    // the release.
    r.status = ClickStatus::Unreachable;
    r.message = fmt::format("Cannot click '{}': the tap at ({}, {}) ended {}", label, centre.x,
                            centre.y, TapOutcomeName(tap.outcome));
    return r;
}

bool EventSystem::TypeText(std::string_view text) {
    if (!isActiveAndEnabled()) return false;
    InputField* field = focusedField();
    return field && field->InsertText(text);
}

bool EventSystem::Backspace() {
    if (!isActiveAndEnabled()) return false;
    InputField* field = focusedField();
    return field && field->Backspace();
}

// True means that a focused field was there to submit, whatever came of it.
bool EventSystem::Submit() {
    if (!isActiveAndEnabled()) return false;
    InputField* field = focusedField();
    if (!field) return false;
    field->Submit();
    return true;
}

namespace {

// Keys that type into a field rather than steer the game while one is focused.
bool Types(KeyCode key) {
    switch (key) {
        case KeyCode::Space:
        case KeyCode::Backspace:
        case KeyCode::W:
        case KeyCode::A:
        case KeyCode::S:
        case KeyCode::D:
        case KeyCode::E:
        case KeyCode::Q:
        case KeyCode::F:
        case KeyCode::R:
            return true;
        default:
            return false;
    }
}

}  // namespace

// True tells the caller that the focused field claims the key, on release as well as on press.
// Return submits but gives false, as Types does not list it. `events` is not used after these
// calls, since their callbacks may destroy it.
bool EventSystem::KeyForFocusedField(const World& world, KeyCode key, bool down) {
    EventSystem* events = world.FindObjectOfType<EventSystem>();
    if (!events || !events->focusedField()) return false;
    if (down && key == KeyCode::Backspace) events->Backspace();
    if (down && key == KeyCode::Return) events->Submit();
    return Types(key);
}

InputField* EventSystem::focusedField() const {
    for (InputField* f : world().FindObjectsOfType<InputField>())
        if (f->isFocused()) return f;
    return nullptr;
}

// Graphics without a control count as well, so true does not mean that there is something to
// press.
bool EventSystem::IsPointerOverUi(Vector2 screenPos) const {
    return !UiLayout::Raycast(world(), screenPos).empty();
}

// Without this a control held or hovered at that moment would keep its pressed or hovered look.
void EventSystem::OnDisable() {
    ReleasePress();
    SetHovered(nullptr);
    down_ = false;
}

void EventSystem::EndFocusExcept(const Selectable* keep) {
    // Handles: an edit-ended callback may destroy other fields.
    std::vector<Ref<InputField>> fields;
    for (InputField* f : world().FindObjectsOfType<InputField>()) fields.emplace_back(f);
    // Focus is read anew for each field, because an earlier callback may have ended or moved it.
    for (const Ref<InputField>& f : fields)
        if (f && f->isFocused() && f.get() != keep) f->DeactivateInputField();
}

void EventSystem::SetHovered(Selectable* control) {
    Selectable* old = hovered_.get();
    // PointerMove comes through here on each move; the controls refresh only when the hover really
    // changes.
    if (old == control) return;
    hovered_.Reset(control);
    if (old) {
        old->pointerInside_ = false;
        old->RefreshState(false);
    }
    if (control) {
        control->pointerInside_ = true;
        control->RefreshState(false);
    }
}

// Drops the press without OnPointerUp or a click, so the control only returns to its unpressed
// state.
void EventSystem::ReleasePress() {
    if (Selectable* held = pressed_.get()) {
        held->pointerDown_ = false;
        held->RefreshState(false);
    }
    pressed_.Reset();
}

}  // namespace engine
