/*
 * Derives the world shape by scaling the local center, then rotating and moving it.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldShape SphereCollider::worldShape() const {
    Pose pose = WorldPose();
    Vector3 c = pose.position + pose.rotation * Vector3::Scale(pose.scale, center);
    // Scale (1, -3, 2) gives 3.
    float s = std::max({std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z)});
    return WorldShape::Sphere(c, std::fabs(radius) * s);
}

}  // namespace engine
