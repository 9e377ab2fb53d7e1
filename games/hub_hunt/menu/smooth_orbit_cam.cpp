/*
 * Runs the orbit camera in two layers: `x`, `y` and `distance` are the wanted pose, while `focus_`
 * and `shownDistance_` are the eased one that `Place` writes out. `LateUpdate` updates and clamps
 * the wanted values before easing the shown ones toward them; `Snap` skips the easing.
 */
#include "games/hub_hunt/menu/smooth_orbit_cam.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/time.h"
#include "engine/render/camera.h"

namespace hub {

using engine::Mathf;
using engine::Vector3;

void SmoothOrbitCam::BlockZoom() {
    NormaldistanceMax = distanceMax;
    distanceMax = distanceMaxWhenBlock;
    distance = distanceMaxWhenBlock;
}

void SmoothOrbitCam::UnBlockZoom() {
    distanceMax = NormaldistanceMax;
}

Vector3 SmoothOrbitCam::TargetPoint() const {
    const engine::GameObject* go = target.get();
    return (go ? go->transform().position() : Vector3::zero()) + targetOffset;
}

void SmoothOrbitCam::Snap() {
    focus_ = TargetPoint();
    shownDistance_ = std::min(std::max(distance, distanceMin), distanceMax);
    Place();
}

void SmoothOrbitCam::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    if (allowOrbit && engine::Input::touchCount() == 1) {
        engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Moved) {
            x += touch.deltaPosition.x * xSpeed;
            y -= touch.deltaPosition.y * ySpeed;
        }
    }
    y = Mathf::Clamp(y, yMinLimit, yMaxLimit);

    const float rest = std::min(preferredDistance, distanceMax);
    // Only a distance that is too close is changed here. After a block at 5, with a
    // `preferredDistance` of 10 and a limit of 15, 4 units per second bring it back in 1.25 s.
    if (preferredDistance > 0 && distance < rest)
        distance = Mathf::MoveTowards(distance, rest, zoomRecoverySpeed * dt);
    distance = Mathf::Clamp(distance, distanceMin, distanceMax);

    // Exponential easing reads the same at any frame rate.
    const float follow = 1 - std::exp(-followSharpness * dt);
    const float zoom = 1 - std::exp(-zoomSharpness * dt);
    focus_ = focus_ + (TargetPoint() - focus_) * follow;
    // The outer minimum makes a block take hold at once: with 10 shown and a limit of 5, the next
    // frame shows 5.
    shownDistance_ = std::min(shownDistance_ + (distance - shownDistance_) * zoom, distanceMax);
    Place();
}

void SmoothOrbitCam::Place() {
    engine::Quaternion rotation = engine::Quaternion::Euler(y, x, 0);
    transform().SetRotation(rotation);
    transform().SetPosition(focus_ + rotation * Vector3(0, 0, -shownDistance_));
    if (auto* camera = GetComponent<engine::Camera>())
        camera->orthographicSize = shownDistance_ * sizePerDistance;
}

}  // namespace hub
