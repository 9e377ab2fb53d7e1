/*
 * Turns the object by dragging one finger: sideways about the world's up axis, up and down about
 * the object's own right axis. The touch's first frame only stores a reference point, and later
 * moves turn by the distance from it.
 */
#include "games/hub_hunt/menu/camera_script.h"

#include "engine/input/input.h"
#include "engine/object/time.h"
#include "engine/object/transform.h"

namespace hub {

using engine::Input;
using engine::Quaternion;
using engine::TouchPhase;
using engine::Vector3;

void CameraScript::Update() {
    if (Input::touchCount() != 1) return;
    engine::Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
        touchStartPos = touch.position;
        return;
    }
    // A finger held still leaves both the rotation and the reference point as they are.
    if (touch.phase != TouchPhase::Moved) return;
    const engine::Vector2 delta = touch.position - touchStartPos;
    const float dt = engine::Time::deltaTime();
    engine::Transform& t = transform();
    // World axis: multiply from the left; the object's own axis: from the right.
    t.SetRotation(Quaternion::AngleAxis(delta.x * rotationSpeed * dt, Vector3::up()) *
                  t.rotation());
    t.SetRotation(t.rotation() *
                  Quaternion::AngleAxis(-(delta.y * rotationSpeed * dt), Vector3::right()));
    // Moves the reference along, so each frame turns by its own step: a drag from 0 to 10 to 15
    // gives 10 and then 5, not 15.
    touchStartPos = touch.position;
}

}  // namespace hub
