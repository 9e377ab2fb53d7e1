/*
 * Follows a fighter with a smoothed position and steps the camera's orthographic size toward a
 * target. Zoom requests just set fields; `LateUpdate` does the work and clears `doview` on
 * arrival.
 */
#include "games/bot_arena/view/camera_movement.h"

#include "engine/base/math.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"

namespace Minigames::Skarnvale::Scripts::Other {

void CameraMovement::Start() {
    view = 60;
}

void CameraMovement::SetFieldView(engine::Vector2 vec) {
    ZoomTo(vec.y, vec.x);
}

void CameraMovement::ZoomTo(float direction, float size) {
    correct = direction;
    view = size;
    doview = true;
}

void CameraMovement::LateUpdate() {
    const float dt = world().time().deltaTime;
    if (engine::GameObject* h = hero.get()) {
        const engine::Vector3 goal = h->transform().position() + kOffset;
        // At speed 3 a 0.02 s frame covers 0.06 of the gap; the clamp keeps a long frame from
        // overshooting.
        const float t = engine::Mathf::Clamp01(dt * speed);
        transform().SetPosition(engine::Vector3::Lerp(transform().position(), goal, t));
    }
    if (!doview) return;
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    float size = camera->orthographicSize + correct * dt * 7;
    // The last step can pass the target, so the size is set back to exactly `view`.
    if ((correct == 1 && size > view) || (correct != 1 && size < view)) {
        size = view;
        doview = false;
    }
    camera->orthographicSize = size;
}

}  // namespace Minigames::Skarnvale::Scripts::Other
