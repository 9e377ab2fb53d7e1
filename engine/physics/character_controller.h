#pragma once

#include "engine/base/math.h"
#include "engine/object/component.h"
#include "engine/physics/shape.h"

namespace engine {

/// A walking body for a character moved by code: an upright capsule that `Move` pushes through
/// the world, stopping at solid colliders and sliding along them (`Physics::MoveAndSlide`).
/// Triggers and the colliders on its own object or below it never block it. There is no gravity
/// and no stepping: the floors of the games are flat.
///
/// It is no collider itself: other colliders do not meet it, contacts and rays do not see it.
/// Give the object a trigger of its own when it must hear contacts. Call `Move` from the main
/// thread (usually in `Update`); while the component is disabled or its object inactive, `Move`
/// does nothing, so switching it off holds the character still.
class CharacterController : public Component {
public:
    float radius = 0.5f;
    /// Full height including both caps; below twice the radius the body is a sphere.
    float height = 2.0f;
    /// Centre of the capsule in the object's local space (not turned with the object).
    Vector3 center{0, 1, 0};
    /// Layers of the solids that block it.
    int layerMask = ~0;

    /// Moves by `motion` in world units and returns the movement made (zero when off).
    Vector3 Move(const Vector3& motion);
    /// Moves horizontally at `speed` units per second for this frame's scaled time; the y part
    /// of `speed` is ignored. Returns whether it moved.
    bool SimpleMove(const Vector3& speed);
    /// The movement of the last `Move` per second of that frame (zero until one moved it and
    /// after a `Move` in a frame of no time).
    Vector3 velocity() const { return velocity_; }
    /// The capsule where the object stands now.
    WorldShape worldShape() const;

protected:
    void OnDisable() override { velocity_ = {}; }

private:
    Vector3 velocity_;
};

}  // namespace engine
