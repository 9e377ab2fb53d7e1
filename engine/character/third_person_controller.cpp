/*
 * Drives a character from stick or key input once a frame. `Awake` looks up the collaborators,
 * `Update` moves the body, turns the object and reports the speed, and `SetMoving` alone changes
 * the walking flag and raises its event. The speed comes from the movement `Move` returns, not
 * from the stick, so a fully blocked character counts as standing.
 */
#include "engine/character/third_person_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/character_controller.h"
#include "engine/ui/joystick.h"

namespace engine {

void ThirdPersonController::Awake() {
    body_ = GetComponent<CharacterController>();
    animator_ = GetComponent<Animator>();
}

Vector2 ThirdPersonController::Stick() const {
    if (Joystick* stick = joystick.get()) return stick->Direction();
    Vector2 keys{Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")};
    // Two keys held give (1, 1), length 1.41; scaling to 1 keeps diagonal walking no faster than
    // straight.
    return keys.sqrMagnitude() > 1 ? keys.normalized() : keys;
}

void ThirdPersonController::Update() {
    CharacterController* body = body_.get();
    if (!body) return;
    const float dt = world().time().deltaTime;
    Vector2 stick = Stick();
    float length = std::min(stick.magnitude(), 1.0f);
    float speed = 0;
    // The heading divides by the stick's length and the speed by `dt`, so neither may be zero.
    if (length > 0 && dt > 0) {
        Vector3 heading{stick.x / stick.magnitude(), 0, stick.y / stick.magnitude()};
        Vector3 moved = body->Move(heading * (MoveSpeed * length * dt));
        speed = Vector3{moved.x, 0, moved.z}.magnitude() / dt;

        float target = std::atan2(heading.x, heading.z) * Mathf::Rad2Deg;
        float yaw = transform().eulerAngles().y;
        float delta = Mathf::DeltaAngle(yaw, target);
        // At 720 degrees per second and a `dt` of 0.02 this allows 14.4 degrees in the frame.
        float most = turnSpeed * dt;
        yaw = (turnSpeed <= 0 || std::fabs(delta) <= most) ? target
                                                           : yaw + (delta > 0 ? most : -most);
        transform().SetRotation(Quaternion::Euler(0, yaw, 0));
    }
    if (Animator* a = animator_.get(); a && !speedParameter.empty())
        a->SetFloat(speedParameter, speed);
    SetMoving(speed > 0);
}

void ThirdPersonController::OnDisable() {
    SetMoving(false);
}

void ThirdPersonController::SetMoving(bool moving) {
    if (moving == moving_) return;
    moving_ = moving;
    movingChanged.Raise(moving);
}

}  // namespace engine
