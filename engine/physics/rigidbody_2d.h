#pragma once

#include "engine/base/math.h"
#include "engine/physics/body.h"

namespace engine {

/// How `Rigidbody2D::AddForce` reads its vector.
enum class ForceMode2D {
    /// Newtons: collected, and at the next physics step applied over its length (Δv = F / m · dt).
    Force,
    /// At once: Δv = J / m.
    Impulse,
};

/// A 2D body: it moves in the x-y plane and owns the 2D colliders on its object and below it
/// (down to another Rigidbody2D). It behaves as `Rigidbody` does (see rigidbody.h) with these
/// differences: it meets only 2D colliders, its gravity is `PhysicsSettings::gravity2D` times
/// `gravityScale`, and it never changes the object's z or turns it.
///
/// Dynamic bodies stop at the solids they meet without bouncing or turning: the part of the
/// velocity going into the contact is removed. A kinematic body moves only by code.
class Rigidbody2D final : public Body {
public:
    Rigidbody2D() : Body(true) {}

    /// Multiplies the world's 2D gravity for this body (0: none).
    float gravityScale = 1;
    /// Units per second in the plane.
    Vector2 velocity;

    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
    /// Moves the object in the plane; contacts see the new place at the next physics step.
    void MovePosition(const Vector2& position);

    Vector3 linearVelocity() const override { return {velocity.x, velocity.y, 0}; }
    void SetLinearVelocity(const Vector3& v) override { velocity = {v.x, v.y}; }
    Vector3 GravityUnder(const PhysicsSettings& settings) const override;
};

}  // namespace engine
