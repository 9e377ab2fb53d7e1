/*
 * Moves the sphere through `MoveSphere`, which does one step and schedules the next, while
 * `Update` handles presses and the camera.
 */
#include "games/arcade/zigzag/player_control.h"

#include "engine/base/math.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/time.h"
#include "engine/render/camera.h"

namespace arcade {

using namespace engine;

void PlayerControl::Start() {
    rb = GetComponent<Rigidbody>();
    MoveSphere();
}

void PlayerControl::MoveSphere() {
    Transform& t = transform();
    const Vector3 axis = dir ? Vector3{1, 0, 0} : Vector3{0, 0, 1};
    t.Translate(t.rotation() * axis * Time::deltaTime());
    // Once a frame: a delay of 0 comes back next frame.
    Invoke([this] { MoveSphere(); }, 0, "MoveSphere");
}

void PlayerControl::Update() {
    if (Input::GetMouseButtonDown(0)) {
        dir = !dir;
        // Drops the step already scheduled before starting anew; otherwise each press would add a
        // second chain of steps and speed the sphere up.
        CancelInvoke("MoveSphere");
        MoveSphere();
    }
    if (Camera* camera = Camera::main()) {
        const Vector3 at = transform().position();
        Transform& view = camera->transform();
        // The height is fixed, so the camera does not sink with a falling sphere.
        const Vector3 target{at.x - 10, 15, at.z - 10};
        view.SetPosition(
            Vector3::Lerp(view.position(), target, Mathf::Clamp01(2 * Time::deltaTime())));
    }
}

}  // namespace arcade
