#pragma once

#include "engine/base/math.h"
#include "engine/object/component.h"

namespace engine {

/// Marks an object (and the colliders on it and below it) as a mover. No dynamics run: nothing
/// falls, bounces or is pushed; the flag only decides who reports contacts (by default a pair
/// reports only when at least one side has a Rigidbody, see PhysicsSettings) and keeps moving
/// objects out of the navigation bake. Colliders under the same Rigidbody never touch each other.
class Rigidbody final : public Component {
public:
    /// Kept for the game's data; kinematic and non-kinematic bodies behave the same here.
    bool isKinematic = false;

    /// Moves the object; contacts see the new place at the next physics step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
};

}  // namespace engine
