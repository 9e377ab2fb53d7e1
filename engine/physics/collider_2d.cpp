/*
 * Flattens the 3D world pose to the x-y plane for the 2D shapes, and finds the 2D body that owns a
 * collider or the other side of a collision.
 */
#include "engine/physics/collider_2d.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

GameObject& Collision2D::gameObject() const {
    return collider->gameObject();
}
Transform& Collision2D::transform() const {
    return collider->transform();
}
Rigidbody2D* Collision2D::rigidbody() const {
    return collider->attachedRigidbody2D();
}

Rigidbody2D* Collider2D::attachedRigidbody2D() const {
    return gameObject().GetComponentInParent<Rigidbody2D>();
}

Collider2D::PlanePose Collider2D::PlaneWorldPose() const {
    const Pose pose = WorldPose();
    // The turn about z is where the object's x axis points in the plane.
    const Vector3 right = pose.rotation * Vector3{1, 0, 0};
    // An x axis pointing straight along z has no direction in the plane, so the turn is taken as
    // 0.
    const float angle =
        (right.x == 0 && right.y == 0) ? 0.0f : std::atan2(right.y, right.x) * Mathf::Rad2Deg;
    const Vector2 scale{pose.scale.x, pose.scale.y};
    const float radians = angle * Mathf::Deg2Rad;
    const float c = std::cos(radians), s = std::sin(radians);
    // Scale before turning: offset (1, 0) at scale 2 and 90 degrees becomes (2, 0), then (0, 2)
    // from the position.
    const Vector2 local{offset.x * scale.x, offset.y * scale.y};
    const Vector2 centre{pose.position.x + c * local.x - s * local.y,
                         pose.position.y + s * local.x + c * local.y};
    return {centre, angle, scale};
}

}  // namespace engine
