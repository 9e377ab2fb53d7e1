#pragma once

#include "engine/base/math.h"
#include "engine/physics/body.h"

namespace engine {

/// How `Rigidbody::AddForce` reads its vector.
enum class ForceMode {
    /// Newtons: collected, and at the next physics step applied over its length (Δv = F / m · dt).
    Force,
    /// Units per second squared, whatever the mass: collected like a force (Δv = a · dt).
    Acceleration,
    /// At once: Δv = J / m.
    Impulse,
    /// At once: Δv = the vector, whatever the mass.
    VelocityChange,
};

/// A 3D body that the physics moves, or that marks its colliders as a mover (see body.h).
///
/// The 3D colliders on the body's object and below it (down to another Rigidbody) are its shape;
/// they never touch each other. A body takes part while it is enabled on an active object.
///
/// Dynamic (`isKinematic` false): in every physics step, after the fixed step's `FixedUpdate`s
/// and before any contact is reported, the body gets the forces collected since the last step,
/// gravity (`PhysicsSettings::gravity`, when `useGravity`) and drag, and then moves by its
/// `velocity`. Solid colliders it then overlaps push it out along the contact normal, and the
/// part of its velocity going into that normal is removed: no bounce, no turning. A static
/// collider (no body) and a kinematic body never give way; two dynamic bodies share the push by
/// inverse mass. Triggers block nothing. A body resting on or pressed against a solid keeps the
/// contact (see `PhysicsSettings::contactSkin`), so `OnCollisionStay` comes in every step.
///
/// Kinematic: nothing moves it but code (its transform or `MovePosition`); its `velocity` is
/// kept as data and not applied, and it pushes dynamic bodies it is moved into. A disabled body
/// or one on an inactive object is not simulated.
///
/// Setting the transform of a body moves it at once; the next step goes on from there. Fields
/// may be changed at any time on the main thread, also inside contact callbacks.
class Rigidbody final : public Body {
public:
    Rigidbody() : Body(false) {}

    bool useGravity = true;
    /// Units per second, world space.
    Vector3 velocity;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Moves the object; contacts see the new place at the next physics step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    Vector3 linearVelocity() const override { return velocity; }
    void SetLinearVelocity(const Vector3& v) override { velocity = v; }
    Vector3 GravityUnder(const PhysicsSettings& settings) const override;
};

}  // namespace engine
