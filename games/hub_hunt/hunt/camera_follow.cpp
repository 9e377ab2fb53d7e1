/*
 * Places the camera at the target plus an offset and, for a top-down view with an area set, clamps
 * that place so the view stays inside.
 */
#include "games/hub_hunt/hunt/camera_follow.h"

#include "engine/render/camera.h"

namespace hunt {

namespace {

// The centre that keeps a view `half` wide on each side within [low, high].
float Within(float centre, float half, float low, float high) {
    // Comes first because a view wider than the range cannot satisfy both edges. For 0 to 20, half
    // 5 moves centre 3 to 5 and 18 to 15; half 12 gives 10.
    if (high - low <= 2 * half) return (low + high) / 2;
    if (centre - half < low) return low + half;
    if (centre + half > high) return high - half;
    return centre;
}

}  // namespace

void CameraFollow::Snap() {
    engine::GameObject* t = target.get();
    if (!t) return;
    engine::Vector3 at = t->transform().position() + offset;
    const engine::Camera* camera = GetComponent<engine::Camera>();
    if (area && camera && camera->projection() == engine::Projection::TopDown3D) {
        const float halfDepth = camera->orthographicSize;
        const float halfWidth = halfDepth * camera->aspect();
        at.x = Within(at.x, halfWidth, area->x, area->x + area->width);
        at.z = Within(at.z, halfDepth, area->y, area->y + area->height);
    }
    transform().SetPosition(at);
}

}  // namespace hunt
