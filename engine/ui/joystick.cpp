/*
 * Turns a pointer drag or the steering keys into a direction no longer than 1. Pointer events
 * store the shaped offset from the centre, which takes precedence over the keyboard while the
 * press lasts. Update lets go of a press that ended without a release and moves the handle to
 * match.
 */
#include "engine/ui/joystick.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/ui/ui_layout.h"

namespace engine {

namespace {

// Cuts to length 1 and drops what the dead zone swallows.
Vector2 Shape(Vector2 v, float deadZone) {
    float m = v.magnitude();
    if (m <= std::max(deadZone, 0.0f) || m == 0) return {};
    // (3, 4) has length 5 and becomes (0.6, 0.8); shorter vectors pass unscaled.
    return m > 1 ? v / m : v;
}

}  // namespace

Vector2 Joystick::Direction() const {
    // The event system may drop a press without a release (a new press elsewhere); the flag it
    // clears then tells.
    if (held_ && isPointerDown() && IsInteractable()) return drag_;
    if (useKeyboard && isActiveAndEnabled()) return Keyboard();
    return {};
}

bool Joystick::isHeld() const {
    return held_ || (useKeyboard && isActiveAndEnabled() && SteerKeyDown());
}

bool Joystick::SteerKeyDown() {
    for (KeyCode key : {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow,
                        KeyCode::DownArrow, KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D})
        if (Input::GetKey(key)) return true;
    return false;
}

Vector2 Joystick::Keyboard() const {
    return Shape({Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")}, deadZone);
}

void Joystick::SetFromPointer(Vector2 screenPos) {
    Rect r = UiLayout::ScreenRect(gameObject());
    // The floor on `handleRange` avoids a division by zero. A 200 by 100 rectangle with range 1
    // has radius 50, so a pointer 25 pixels right of centre gives 0.5.
    float radius = 0.5f * std::min(r.width, r.height) * std::max(handleRange, 1e-3f);
    if (radius <= 0) {
        drag_ = {};
        return;
    }
    drag_ = Shape((screenPos - r.center()) / radius, deadZone);
}

void Joystick::OnPointerDown(Vector2 screenPos) {
    held_ = true;
    SetFromPointer(screenPos);
    PlaceHandle();
}

void Joystick::OnDrag(Vector2 screenPos) {
    if (!held_) return;
    SetFromPointer(screenPos);
    PlaceHandle();
}

void Joystick::OnPointerUp(Vector2 /*screenPos*/) {
    Release();
}

void Joystick::Release() {
    // Both are cleared before PlaceHandle, which reads them through Direction.
    held_ = false;
    drag_ = {};
    PlaceHandle();
}

void Joystick::Update() {
    Selectable::Update();
    if (held_ && (!isPointerDown() || !IsInteractable())) Release();
    // Placed every frame because keyboard steering raises no pointer event.
    PlaceHandle();
}

void Joystick::OnDisable() {
    Release();
    Selectable::OnDisable();
}

void Joystick::PlaceHandle() {
    RectTransform* h = handle.get();
    RectTransform* own = GetComponent<RectTransform>();
    if (!h || !own) return;
    // In canvas units, which the handle's anchored position uses too.
    Rect local = own->rect();
    h->anchoredPosition = Direction() * (0.5f * std::min(local.width, local.height) * handleRange);
}

}  // namespace engine
