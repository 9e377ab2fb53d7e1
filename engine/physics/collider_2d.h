#pragma once

#include "engine/physics/collider.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

/// A contact between two solid 2D colliders, as one side sees it. Valid within the callback.
struct Collision2D {
    /// The other side's collider.
    Collider2D* collider = nullptr;
    /// This side's collider.
    Collider2D* otherCollider = nullptr;

    GameObject& gameObject() const;
    Transform& transform() const;
    /// The other side's 2D body, or nullptr.
    Rigidbody2D* rigidbody() const;
};

/// Base of the 2D shapes (CircleCollider2D, BoxCollider2D): flat shapes in the x-y plane that
/// follow the object's position, its turn about z and its x and y scale; z plays no part. They
/// share the 3D colliders' physics (one step, one contact book, the same delivery rules; see
/// physics_system.h) but meet only other 2D colliders, are owned only by a `Rigidbody2D`, report
/// through the `...2D` hooks of `IContactListener`, and are not seen by `Physics` queries or
/// baked into navigation.
class Collider2D : public Collider {
public:
    /// Offset of the shape from the object's origin, in the object's local x and y.
    Vector2 offset;

    /// The 2D body on this object or on its nearest parent that has one.
    Rigidbody2D* attachedRigidbody2D() const;

protected:
    Collider2D() : Collider(true) {}

    /// The world pose flattened to the plane: the centre (z = 0), the turn about z in degrees, and
    /// the x and y scale.
    struct PlanePose {
        Vector2 centre;
        float angle = 0;
        Vector2 scale;
    };
    PlanePose PlaneWorldPose() const;
};

}  // namespace engine
