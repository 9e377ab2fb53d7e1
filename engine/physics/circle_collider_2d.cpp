#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A flat shape is the 3D shape in the plane z = 0: every test between two of them is then the
// test of their outlines in the plane.
WorldShape CircleCollider2D::worldShape() const {
    const PlanePose pose = PlaneWorldPose();
    const float s = std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.y));
    return WorldShape::Sphere({pose.centre.x, pose.centre.y, 0}, std::fabs(radius) * s);
}

}  // namespace engine
