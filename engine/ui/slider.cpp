/*
 * Turns pointer positions into a clamped value and shows that value by moving the anchors of the
 * fill and handle. A press or drag goes through `SetFromPointer`, `SetNormalizedValue` and
 * `SetValue` to `Set`, the one place that stores `value_`. Reads clamp again under the current
 * limits, and `Update` rewrites the anchors, so edited limits or direction show without a setter
 * call.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/ui/ui_layout.h"

namespace engine {

namespace {

float& Along(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Along(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

float Slider::ClampValue(float input) const {
    // Ordering the limits lets `minValue` exceed `maxValue`. NaN would pass through comparisons
    // unchanged, so it becomes the lower limit.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(input)) input = lo;
    float v = Mathf::Clamp(input, lo, hi);
    // Halves go to the even neighbour, as the phone engine rounds.
    if (wholeNumbers) v = std::nearbyint(v);
    return v;
}

float Slider::normalizedValue() const {
    // Equal limits leave no range to divide by.
    if (Mathf::Approximately(minValue, maxValue)) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(normalized)));
}

void Slider::Set(float input, bool notify) {
    float next = ClampValue(input);
    // Read under the current limits, not from the raw field: with 8 stored and `maxValue` lowered
    // to 5, setting 5 raises no event because the slider already read 5.
    float before = value();
    value_ = next;
    UpdateVisuals();
    // Raised last, when the stored value and the anchors already agree with what a handler reads.
    if (notify && next != before) onValueChanged.Raise(next);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::Update() {
    Selectable::Update();
    UpdateVisuals();
}

int Slider::axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Slider::UpdateVisuals() const {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // The fill grows from the starting end: at 0.25 it spans 0 to 0.25, or 0.75 to 1 when
        // reversed. The other axis keeps its full 0 to 1 stretch.
        if (reversed())
            Along(lo, a) = 1 - n;
        else
            Along(hi, a) = n;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // Both anchors meet at one point along the axis, so the handle's length there comes from
        // its `sizeDelta` alone.
        Along(lo, a) = Along(hi, a) = reversed() ? 1 - n : n;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::OnPointerDown(Vector2 screenPos) {
    SetFromPointer(screenPos);
}
void Slider::OnDrag(Vector2 screenPos) {
    SetFromPointer(screenPos);
}

void Slider::SetFromPointer(Vector2 screenPos) {
    const GameObject* area = &gameObject();
    RectTransform* guide = handleRect.get() ? handleRect.get() : fillRect.get();
    // The parent is measured because the guide's own anchors move with the value, which would
    // shift the scale during a drag.
    if (guide && guide->transform().parent()) area = &guide->transform().parent()->gameObject();
    Rect r = UiLayout::ScreenRect(*area);
    int a = axis();
    float extent = Along(r.size(), a);
    // An area without length has no position to map and would divide by zero.
    if (extent <= 0) return;
    // For an area starting at 100 and 200 long, a pointer at 150 gives 0.25, or 0.75 when
    // reversed; pointers beyond the ends stick to 0 or 1.
    float t = Mathf::Clamp01((Along(screenPos, a) - Along(r.min(), a)) / extent);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

}  // namespace engine
