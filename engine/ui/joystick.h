#pragma once

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

/// An on-screen stick: a round user-interface control that reports a direction from a finger
/// dragged away from its centre. Put it on an object with a `RectTransform` and a graphic that
/// takes taps (its background); `handle` is moved to show the direction.
///
/// A press on the control starts a drag; the event system then reports every move of that finger
/// (even outside the control) until it lifts, and the values go back to 0 on release, when the
/// control is disabled or deactivated, or when it stops being interactable. The direction is the
/// pointer's offset from the centre of the control's screen rectangle divided by its radius (half
/// its smaller side) times `handleRange`, cut to length 1; a length at or below `deadZone` reads
/// as 0.
///
/// While no finger holds it and `useKeyboard` is on, the arrow keys and WASD drive it
/// (`Input::GetAxisRaw`), diagonals cut to length 1, so the desktop player steers with either.
/// The values are read at the time of the call and stay the same within a frame. Main thread only.
class Joystick : public Selectable {
public:
    Joystick() { transition = Transition::None; }

    /// How far the handle may travel from the centre, as a fraction of the radius.
    float handleRange = 1;
    /// 0..1: shorter directions read as none.
    float deadZone = 0;
    bool useKeyboard = true;
    /// Moved (by its anchored position, so anchor it at the centre) to show the direction.
    Ref<RectTransform> handle;

    /// -1..1, right positive.
    float Horizontal() const { return Direction().x; }
    /// -1..1, up positive.
    float Vertical() const { return Direction().y; }
    /// The drag while held, else the keyboard (when used), else zero.
    Vector2 Direction() const;
    /// The stick is held: a finger drags it, or (with `useKeyboard`, while it is enabled and
    /// active) an arrow key or one of WASD is down, even when opposite keys cancel out. Games read
    /// it as "the stick is pressed", so letting go of the last steer key is a release too.
    bool isHeld() const;
    /// A finger holds the stick.
    bool isDragged() const { return held_; }

protected:
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(Vector2 screenPos) override;
    void OnDrag(Vector2 screenPos) override;
    void OnPointerUp(Vector2 screenPos) override;

private:
    void SetFromPointer(Vector2 screenPos);
    Vector2 Keyboard() const;
    static bool SteerKeyDown();
    void Release();
    void PlaceHandle();

    bool held_ = false;
    Vector2 drag_;
};

}  // namespace engine
