#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "engine/object/component.h"
#include "engine/object/transform.h"
#include "engine/physics/shape.h"

namespace engine {

class Body;
class Collider;
class GameObject;
class IContactListener;
class Rigidbody;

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
    /// Offset of the shape from the object's origin, in the object's local space (3D colliders;
    /// the 2D ones have their own `offset`).
    Vector3 center;

    /// True for the 2D colliders (Collider2D): they meet only each other, in the x-y plane, and
    /// the 3D queries never see them.
    bool planar() const { return planar_; }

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

    /// The fields besides the transform that `worldShape` reads (`center` and the shape's own
    /// sizes), as the physics last saw them. Unused parts stay zero.
    struct ShapeKey {
        Vector3 center;
        Vector3 size;
        float radius = 0;
        float height = 0;
        int direction = 0;
    };
    /// Whether one of those fields differs from `seen` (bit for bit); brings `seen` up to date.
    /// The physics calls it on every collider before each query and step, and computes the
    /// world shape again only on a change (or a change of the transforms).
    virtual bool ShapeFieldsChanged(ShapeKey& seen) const = 0;

protected:
    Collider() = default;
    explicit Collider(bool planar) : planar_(planar) {}
    void OnEnable() override;
    void OnDisable() override;

    // The bits in which two values differ, for checks without branches; a -0 for a 0 counts
    // as a change, which only costs a computation.
    static std::uint32_t BitsApart(float a, float b) {
        return std::bit_cast<std::uint32_t>(a) ^ std::bit_cast<std::uint32_t>(b);
    }
    static std::uint32_t BitsApart(int a, int b) {
        return static_cast<std::uint32_t>(a) ^ static_cast<std::uint32_t>(b);
    }
    static std::uint32_t BitsApart(const Vector3& a, const Vector3& b) {
        return BitsApart(a.x, b.x) | BitsApart(a.y, b.y) | BitsApart(a.z, b.z);
    }

    /// The transform's world position, rotation and lossy scale in one walk up the parents.
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    Pose WorldPose() const;

private:
    friend class PhysicsSystem;

    // Who hears this collider's contacts, kept by the physics (physics_system.cpp). Held apart
    // so the fields above stay close together for the physics' checks before each query.
    struct Listeners {
        using List = std::vector<std::pair<Ref<Component>, IContactListener*>>;
        Transform::ComponentsKey key;
        bool known = false;
        // Shared so a delivery keeps walking its own list while a nested one renews it.
        std::shared_ptr<const List> list;
    };
    struct Hearers {
        // The transforms from this one to the root with their components, when last looked at.
        std::vector<std::pair<const Transform*, Transform::ComponentsKey>> chain;
        bool known = false;
        // The body of this collider's kind that owns it.
        Body* body = nullptr;
        Listeners own;
        // The object of that body when on a parent, which hears the contacts as well.
        GameObject* bodyObject = nullptr;
        Listeners ofBody;
    };
    std::unique_ptr<Hearers> hearers_;
    bool planar_ = false;
};

}  // namespace engine
