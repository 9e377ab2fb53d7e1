#pragma once

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/ui/graphic.h"

namespace engine {

class EventSystem;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

/// The tint a selectable gives its target graphic in each state, multiplied by
/// `colorMultiplier` and faded over `fadeDuration` seconds of real time.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor = Color::FromRGB(245, 245, 245);
    Color pressedColor = Color::FromRGB(200, 200, 200);
    Color selectedColor = Color::FromRGB(245, 245, 245);
    Color disabledColor = Color::FromRGB(200, 200, 200, 128);
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    Color ColorFor(SelectionState state) const;
};

/// Base of the controls that take taps (Button, Toggle, Slider, InputField). The `EventSystem`
/// sends it pointer events; its state (pressed while a pointer holds it, highlighted while a
/// pointer rests on it, disabled when not interactable) tints `targetGraphic`. The state follows
/// changes to `interactable` and to canvas groups on the next `Update`, and pointer changes at
/// once.
class Selectable : public Component {
public:
    enum class Transition { None, ColorTint };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    /// The graphic to tint; when empty, the graphic on this object.
    Ref<Graphic> targetGraphic;

    /// `interactable`, active and enabled, and every canvas group above allows interaction.
    bool IsInteractable() const;
    Graphic* TargetGraphic() const;
    SelectionState currentSelectionState() const { return state_; }
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // Pointer events from the EventSystem; they arrive only while IsInteractable().
    virtual void OnPointerDown(Vector2 /*screenPos*/) {}
    /// The pointer moved while this control holds the press.
    virtual void OnDrag(Vector2 /*screenPos*/) {}
    virtual void OnPointerUp(Vector2 /*screenPos*/) {}
    /// Press and release both on this control. Raising callbacks may destroy this object: touch
    /// no member after raising one.
    virtual void OnPointerClick() {}
    /// Holds the selected state (a focused input field).
    virtual bool IsSelected() const { return false; }

    /// Recomputes the state and starts the tint transition when it changed.
    void RefreshState(bool instant);

private:
    friend class EventSystem;

    SelectionState ComputeState() const;
    void ApplyTint(bool instant);

    bool pointerInside_ = false;
    bool pointerDown_ = false;
    SelectionState state_ = SelectionState::Normal;
    bool shown_ = false;   // a tint was applied since the last enable
    Ref<Graphic> tinted_;  // the graphic it went to, to catch a target set later
};

}  // namespace engine
