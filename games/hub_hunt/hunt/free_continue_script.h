#pragma once

#include <string>

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace engine {
class Image;
}

namespace hunt {

/// The free continue panel's countdown and button (after an ejection, and after time-over).
/// Each time the panel shows, `Time` starts empty; every fixed step it grows by 0.0062 and once
/// it is full (162 steps, 3.24 s at 50 steps a second) `ContinueGO` hides.
class Free_Continue_Script : public engine::Component {
public:
    static constexpr float kFillPerStep = 0.0062f;

    /// The object the countdown closes (the panel). Set in the scene.
    engine::Ref<engine::GameObject> ContinueGO;
    /// The countdown's image. Set in the scene.
    engine::Ref<engine::Image> Time;

    /// The continue button, with the argument set on it in the scene: "Decision" closes the
    /// panel and ends the decision; "Time" is the continue after time-over (the panel stays);
    /// anything else only empties the countdown.
    void ClickCountinue(const std::string& Behavour);

protected:
    /// The countdown starts afresh on every showing, not only the first.
    void OnEnable() override;
    void FixedUpdate() override;
};

/// The countdown of a continue panel that offers a rewarded ad: the same countdown, and a button
/// that only closes the panel (the ad's unit does the continue).
class ContinueScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> ContinueGO;
    engine::Ref<engine::Image> Time;

    /// With the analytics flag "Revarded_Continue_Button_Clicked"; empties the countdown and
    /// hides `ContinueGO`.
    void ClickCountinue();

protected:
    void OnEnable() override;
    void FixedUpdate() override;
};

}  // namespace hunt
