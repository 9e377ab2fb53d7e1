#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

/// A value between `minValue` and `maxValue` set by pressing or dragging along the slider. The
/// value is always read clamped (and rounded with `wholeNumbers`), also after the limits change.
/// `fillRect` is stretched from the start to the value and `handleRect` placed at it, by their
/// anchors; a press maps the pointer onto the handle's parent (else the fill's parent, else the
/// slider itself).
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    /// Raised with the new value after it changed.
    Event<float> onValueChanged;

    float value() const { return ClampValue(value_); }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// The value as 0..1 between the limits (0 when they are equal).
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    /// What `value` would read for `input` under the current limits.
    float ClampValue(float input) const;

protected:
    void OnEnable() override;
    void Update() override;
    void OnPointerDown(Vector2 screenPos) override;
    void OnDrag(Vector2 screenPos) override;

private:
    void Set(float input, bool notify);
    void UpdateVisuals() const;
    void SetFromPointer(Vector2 screenPos);
    int axis() const;
    bool reversed() const;

    float value_ = 0;
};

}  // namespace engine
