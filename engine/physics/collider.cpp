/*
 * Connects colliders to their world's physics and answers queries on a single shape. OnEnable and
 * OnDisable register and remove the collider, while ClosestPoint and Raycast build the world shape
 * anew on each call. WorldPose supplies the transform values for such shapes.
 */
#include "engine/physics/collider.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace engine {

GameObject& RaycastHit::gameObject() const {
    return collider->gameObject();
}
Transform& RaycastHit::transform() const {
    return collider->transform();
}
Rigidbody* RaycastHit::rigidbody() const {
    return collider->attachedRigidbody();
}

GameObject& Collision::gameObject() const {
    return collider->gameObject();
}
Transform& Collision::transform() const {
    return collider->transform();
}
Rigidbody* Collision::rigidbody() const {
    return collider->attachedRigidbody();
}

void Collider::OnEnable() {
    PhysicsSystem::Of(world()).Add(*this);
}

void Collider::OnDisable() {
    // Find may give null, unlike Of, so a world without physics has nothing to leave.
    if (PhysicsSystem* physics = PhysicsSystem::Find(world())) physics->Remove(*this);
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    return shapes::ClosestPoint(worldShape(), position);
}

std::optional<RaycastHit> Collider::Raycast(const Vector3& origin, const Vector3& direction,
                                            float maxDistance) {
    // With unit length, maxDistance and the hit distance are in world units; a zero direction
    // counts as a miss.
    Vector3 d = direction.normalized();
    if (d.sqrMagnitude() == 0.0f) return std::nullopt;
    auto hit = shapes::Raycast(worldShape(), origin, d, maxDistance);
    if (!hit) return std::nullopt;
    return RaycastHit{this, hit->point, hit->normal, hit->distance};
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody>();
}

namespace {

// Same composition as Transform::TransformPoint, but one walk for all three values.
void Compose(const Transform& t, Vector3& position, Quaternion& rotation, Vector3& scale) {
    if (const Transform* parent = t.parent()) {
        Compose(*parent, position, rotation, scale);
        // Position comes first because it needs the parent's rotation and scale, which the next
        // lines overwrite. With an unrotated parent at x = 10 and scale 2, a child at local x = 1
        // lands at 2 + 10 = 12.
        position = rotation * Vector3::Scale(scale, t.localPosition) + position;
        rotation = rotation * t.localRotation;
        scale = Vector3::Scale(scale, t.localScale);
    } else {
        position = t.localPosition;
        rotation = t.localRotation;
        scale = t.localScale;
    }
}

}  // namespace

Collider::Pose Collider::WorldPose() const {
    Pose pose;
    Compose(transform(), pose.position, pose.rotation, pose.scale);
    return pose;
}

}  // namespace engine
