#pragma once

#include "engine/base/math.h"
#include "engine/object/component.h"

namespace engine {

struct PhysicsSettings;

/// What the physics step needs of a body, 3D (`Rigidbody`) or 2D (`Rigidbody2D`): one solver
/// moves both kinds, each against colliders of its own kind only.
///
/// A body owns the colliders of its kind on its object and below it (down to another body of
/// that kind). It takes part while it is enabled on an active object.
class Body : public Component {
public:
    bool isKinematic = false;
    /// Greater than 0; a value at or below 0 counts as a very small mass.
    float mass = 1;
    /// Linear damping per second: each step the velocity is divided by (1 + drag · dt).
    float drag = 0;

    /// 1 / mass for a dynamic body, 0 for a kinematic one.
    float inverseMass() const;
    /// True for a 2D body: it moves in the x-y plane among 2D colliders.
    bool planar() const { return planar_; }
    /// In its world's physics now (enabled on an active object).
    bool simulated() const { return simulated_; }

    /// Used by the physics step: the velocity in world space (z is 0 for a 2D body).
    virtual Vector3 linearVelocity() const = 0;
    virtual void SetLinearVelocity(const Vector3& velocity) = 0;
    /// The acceleration of gravity on this body under `settings` (zero when it uses none).
    virtual Vector3 GravityUnder(const PhysicsSettings& settings) const = 0;
    /// The force and acceleration collected for the next step, as a change of velocity per second.
    Vector3 pendingAcceleration() const { return pending_; }
    /// Hands the collected forces over and clears them.
    Vector3 TakePendingAcceleration();

protected:
    explicit Body(bool planar) : planar_(planar) {}
    void OnEnable() override;
    void OnDisable() override;

    /// The smallest mass a body is given, so a zero or negative one does not divide by zero.
    static constexpr float kLeastMass = 1e-6f;
    float safeInverseMass() const;

    Vector3 pending_;

private:
    friend class PhysicsSystem;

    bool planar_;
    bool simulated_ = false;
};

}  // namespace engine
