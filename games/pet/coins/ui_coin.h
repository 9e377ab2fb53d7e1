#pragma once

#include <functional>

#include "engine/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace pet {

/// A reward coin: waits `_timeWait` seconds, flies to `_targetPosition` in `_timeToUp` seconds
/// while fading, then pays `_value` into the wallet (which saves the profile), runs `MoneyAdd`
/// once, plays the money sound and destroys its object. A coin destroyed on the way pays
/// nothing. A flight time of 0 or less arrives as soon as the wait is over.
///
/// The coin moves in its parent's plane: a UI coin by its local position from its anchored
/// place toward the target's (both under one parent), any other object by its position.
class UICoin : public engine::Component {
public:
    std::function<void()> MoneyAdd;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _timeWait = 2;
    float _timeToUp = 1;
    float _timeAlpha = 1;
    engine::Ref<engine::GameObject> _targetPosition;
    int _value = 0;

    /// The label reads "+" and the value.
    void SetValue(int value);
    void SetTargetPosition(engine::GameObject* target) { _targetPosition = target; }
    void StartAnimation();

private:
    engine::Routine Fly();
    void Arrive();
};

}  // namespace pet
