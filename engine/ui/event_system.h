#pragma once

#include <string>
#include <string_view>

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/input/input.h"
#include "engine/object/component.h"

namespace engine {

class GameObject;
class InputField;
class Selectable;

/// Where a pointer event went.
enum class TapOutcome {
    Clicked,          ///< press and release on one interactable control: it was clicked
    Pressed,          ///< a press began on an interactable control
    Released,         ///< a press ended away from its control (no click)
    NotInteractable,  ///< the top-most target's control is not interactable: swallowed
    NoControl,        ///< the top-most target has no control above it: swallowed by the UI
    World,            ///< no user interface under the point: a touch on the world
    InputDisabled,    ///< the event system is inactive or disabled: nothing happened
};
const char* TapOutcomeName(TapOutcome outcome);

struct TapResult {
    TapOutcome outcome = TapOutcome::World;
    Vector2 position;
    /// The top-most raycast target under the point (empty for a world touch).
    Ref<GameObject> hit;
    /// The control the event went to or was refused by.
    Ref<Selectable> control;

    bool clicked() const { return outcome == TapOutcome::Clicked; }
};

enum class ClickStatus {
    Clicked,
    NotFound,
    NotClickable,
    NotInteractable,
    Unreachable,
    InputDisabled
};

/// The answer to `EventSystem::ClickByName`; `message` says what stood in the way.
struct ClickResult {
    ClickStatus status = ClickStatus::NotFound;
    std::string message;
    Vector2 position;
    Ref<Selectable> control;

    bool ok() const { return status == ClickStatus::Clicked; }
    explicit operator bool() const { return ok(); }
};

/// Routes pointer and key input to the user interface. A pointer event picks the top-most
/// raycast target under the point (see `UiLayout::Raycast`: canvases by sorting order, then later
/// siblings and deeper children on top; only enabled graphics on active objects with
/// `raycastTarget`, outside canvas groups that do not block raycasts). The event goes to the
/// nearest active and enabled `Selectable` on that target or its parents; when that control is
/// not interactable, or there is none, the event is swallowed; with no target at all it is a
/// touch on the world and raises `worldTouched`. A press that starts on an interactable control
/// holds it (pressed tint); releasing over the same control clicks it.
///
/// Call from the main thread, between frames or from a phase hook or component. Callbacks
/// (`onClick` and the like) run inside the call and may create, destroy or deactivate anything,
/// the event system included.
class EventSystem : public Component {
public:
    /// The first active and enabled event system of the current world; else the first inactive
    /// one (input stays off until it is enabled); else a new one on an object "EventSystem" in the
    /// persistent scene.
    static EventSystem& Current();

    /// Raised on a press over no user interface, with the screen position in pixels.
    Event<Vector2> worldTouched;

    TapResult PointerDown(Vector2 screenPos);
    TapResult PointerUp(Vector2 screenPos);
    /// A pointer (mouse) moving: highlights the control under it and drags a held slider. Returns
    /// what a press there would reach (`InputDisabled` while the system is off).
    TapResult PointerMove(Vector2 screenPos);
    /// A press and a release at one point. On a control the release's result (normally
    /// `Clicked`); otherwise the press's.
    TapResult Tap(Vector2 screenPos);

    /// Clicks the control of an active object named `nameOrPath` (a path "Canvas/Panel/Ok" from
    /// a root object also works) with a tap at the centre of the object's rectangle, so a button
    /// under a popup or behind a locked group fails as a real tap would. With several objects of
    /// that name the first one a tap reaches is clicked. A failure is logged as a warning.
    ClickResult ClickByName(std::string_view nameOrPath);

    /// Keys for the focused input field; false when none is focused or it took nothing.
    bool TypeText(std::string_view text);
    bool Backspace();
    bool Submit();
    InputField* focusedField() const;
    /// A key from the keyboard, pressed (`down`) or let go, while a field may be focused: with a
    /// field focused, Backspace pressed deletes and Return pressed submits. True when the key
    /// belongs to the field (it edits or types into it: Backspace, Space and the letters), so the
    /// game must not see it; false with no field focused or no event system in `world`. The
    /// window and the input-file replay both route their keys through here.
    static bool KeyForFocusedField(const World& world, KeyCode key, bool down);

    bool IsPointerOverUi(Vector2 screenPos) const;
    bool isPointerDown() const { return down_; }
    Vector2 pointerPosition() const { return position_; }
    Selectable* pressedControl() const { return pressed_.get(); }
    Selectable* hoveredControl() const { return hovered_.get(); }

protected:
    void OnDisable() override;

private:
    /// What a press at `screenPos` would reach: World, NoControl, NotInteractable or Pressed.
    TapResult Classify(Vector2 screenPos) const;
    static Selectable* ControlOf(const GameObject& object);
    void EndFocusExcept(const Selectable* keep);
    void SetHovered(Selectable* control);
    void ReleasePress();
    ClickResult TryClick(const GameObject& object);

    Ref<Selectable> pressed_;
    Ref<Selectable> hovered_;
    bool down_ = false;
    Vector2 position_;
};

}  // namespace engine
