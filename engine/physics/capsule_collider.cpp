/*
 * Builds the capsule from the pose and the public fields on each call and keeps nothing: axis and
 * scale factors first, then the radius, then the two segment ends.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldShape CapsuleCollider::worldShape() const {
    Pose pose = WorldPose();
    Vector3 c = pose.position + pose.rotation * Vector3::Scale(pose.scale, center);
    const float sx = std::fabs(pose.scale.x), sy = std::fabs(pose.scale.y),
                sz = std::fabs(pose.scale.z);
    Vector3 axis;
    float along = 0, across = 0;
    switch (direction) {
        case 0:
            axis = Vector3::right();
            along = sx;
            across = std::max(sy, sz);
            break;
        case 2:
            axis = Vector3::forward();
            along = sz;
            across = std::max(sx, sy);
            break;
        default:
            axis = Vector3::up();
            along = sy;
            across = std::max(sx, sz);
            break;
    }
    float r = std::fabs(radius) * across;
    // Each cap takes r off its end: height 2 and radius 0.5 at scale 1 leave 1 - 0.5 = 0.5. The
    // clamp at 0 makes both ends meet in a sphere instead of crossing.
    float halfSegment = std::max(std::fabs(height) * along * 0.5f - r, 0.0f);
    Vector3 offset = pose.rotation * axis * halfSegment;
    return WorldShape::Capsule(c - offset, c + offset, r);
}

}  // namespace engine
