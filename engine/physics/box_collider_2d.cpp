#include "engine/physics/box_collider_2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldShape BoxCollider2D::worldShape() const {
    const PlanePose pose = PlaneWorldPose();
    const float hx = std::fabs(size.x * pose.scale.x) * 0.5f;
    const float hy = std::fabs(size.y * pose.scale.y) * 0.5f;
    // Deep enough in z that pushing out along z always costs more than along the plane, so
    // penetrations between flat shapes point within the plane.
    const float hz = 2 * std::max(hx, hy) + 1;
    return WorldShape::Box({pose.centre.x, pose.centre.y, 0}, Quaternion::Euler(0, 0, pose.angle),
                           {hx, hy, hz});
}

}  // namespace engine
