#pragma once

#include <optional>

#include "engine/base/math.h"
#include "engine/object/component.h"
#include "engine/physics/shape.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// The first collider a ray meets. The pointer is valid within the call that produced the hit;
/// keep a `Ref<Collider>` to hold on to it longer.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    /// Outward surface normal at `point`.
    Vector3 normal;
    float distance = 0;

    GameObject& gameObject() const;
    Transform& transform() const;
    Rigidbody* rigidbody() const;
};

/// Base of the shapes that take part in contacts and queries (BoxCollider, SphereCollider,
/// CapsuleCollider). The world-space shape follows the object's transform: position, rotation
/// and lossy scale (a rotated parent with a non-uniform scale is approximated).
///
/// A collider takes part while it is enabled and its object is active in the hierarchy. It
/// joins its world's physics (installed on first use) in `OnEnable`; in `OnDisable` it leaves,
/// and every contact it had ends at once (see physics_system.h for who hears the end).
class Collider : public Component {
public:
    /// A trigger reports overlaps (OnTrigger...) and blocks nothing; a solid collider reports
    /// collisions (OnCollision...), stops `Physics::MoveAndSlide` and is baked into navigation.
    bool isTrigger = false;
    /// Offset of the shape from the object's origin, in the object's local space.
    Vector3 center;

    /// The shape as it is now in world space (computed from the transform on each call).
    virtual WorldShape worldShape() const = 0;
    Bounds bounds() const { return worldShape().bounds; }
    /// The point of this collider nearest to `position` (`position` itself when inside).
    Vector3 ClosestPoint(const Vector3& position) const;
    /// A ray against this collider alone; ignores layers and the trigger setting.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance);
    /// The Rigidbody on this object or on its nearest parent that has one.
    Rigidbody* attachedRigidbody() const;

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;

    /// The transform's world position, rotation and lossy scale in one walk up the parents.
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    Pose WorldPose() const;
};

}  // namespace engine
