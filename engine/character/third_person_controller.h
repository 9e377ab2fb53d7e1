#pragma once

#include <string>

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/object/component.h"

namespace engine {

class Animator;
class CharacterController;
class Joystick;

/// The player's walker, seen from above: each frame (in `Update`) it turns the stick's direction
/// into a walk over the x-z plane (right on the stick is +x, up is +z) at `MoveSpeed` times the
/// stick's length, through the `CharacterController` on its object, turns the object about y to
/// face where it walks, and writes the speed it really walked (less when a wall stops it) into
/// the animator's float `speedParameter`.
///
/// The stick is `joystick`; without one the arrow keys and WASD steer (`Input::GetAxisRaw`).
/// Switching the component off holds the character where it is (nothing moves it, the animator's
/// speed is left as it was) and ends a walk; switching it on lets it walk again from the next
/// frame. `MoveSpeed` may change at any time. The collaborators are taken from the object when
/// the component wakes (`Awake`); a missing controller leaves it doing nothing.
class ThirdPersonController : public Component {
public:
    /// Walking speed, units per second.
    float MoveSpeed = 2.0f;
    /// Degrees per second; 0 or less faces the walking direction at once.
    float turnSpeed = 720;
    Ref<Joystick> joystick;
    /// "" writes no speed.
    std::string speedParameter = "Speed";

    /// It walked in the last frame it ran.
    bool isMoving() const { return moving_; }
    /// Raised when a walk begins (true) and ends (false), also when switched off while walking.
    Event<bool> movingChanged;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    Vector2 Stick() const;
    void SetMoving(bool moving);

    Ref<CharacterController> body_;
    Ref<Animator> animator_;
    bool moving_ = false;
};

}  // namespace engine
