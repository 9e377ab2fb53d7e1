/*
 * Turns local center and size into a world-space box: scale applies before rotation, and fabs
 * keeps the half extents non-negative under a mirroring scale.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

namespace engine {

WorldShape BoxCollider::worldShape() const {
    Pose pose = WorldPose();
    Vector3 c = pose.position + pose.rotation * Vector3::Scale(pose.scale, center);
    Vector3 half = Vector3::Scale(size, pose.scale) * 0.5f;
    return WorldShape::Box(c, pose.rotation,
                           {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)});
}

}  // namespace engine
