#pragma once

#include "engine/engine.h"
#include "games/pet/kit/policy.h"

namespace pet {

/// Grows or shrinks an element between two scales, linearly on every axis.
///
/// A tween's first step runs inside `Show` or `Hide`, the next once a frame in the routines step.
/// It ends snapped to its target when its policy sees the x scale pass the target's, or once
/// `_time` seconds of steps have run, whichever comes first (so a target with an unchanged x
/// still ends). A duration of 0 or less is a configuration error (logged): the scale is set at
/// once.
class ScaleAnimation : public engine::Component {
public:
    float _time = 0.2f;
    engine::Vector3 _showTarget = engine::Vector3::one();
    engine::Vector3 _hideTarget = engine::Vector3::zero();

    void Show();
    /// Nothing more than stopping the running tween while the parent's own active flag is off.
    void Hide();
    bool IsTweening() const { return _tween.IsRunning(); }

protected:
    void Start() override;

private:
    engine::Routine Tween(engine::Vector3 target, const IPolicy& policy);

    engine::RoutineHandle _tween;
};

}  // namespace pet
