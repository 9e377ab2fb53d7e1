/*
 * Turns forces into velocity: Force and Acceleration collect in pending_ as acceleration, the
 * other modes change velocity at once, and position or rotation changes go straight to the
 * transform.
 */
#include "engine/physics/rigidbody.h"

#include "engine/object/transform.h"
#include "engine/physics/physics_system.h"

namespace engine {

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    const float invMass = safeInverseMass();
    switch (mode) {
        case ForceMode::Force:
            // Mass is divided out here, so changing it later leaves what is already collected
            // alone.
            pending_ += force * invMass;
            break;
        case ForceMode::Acceleration:
            pending_ += force;
            break;
        case ForceMode::Impulse:
            velocity += force * invMass;
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

Vector3 Rigidbody::GravityUnder(const PhysicsSettings& settings) const {
    return useGravity ? settings.gravity : Vector3{};
}

void Rigidbody::MovePosition(const Vector3& position) {
    transform().SetPosition(position);
}
void Rigidbody::MoveRotation(const Quaternion& rotation) {
    transform().SetRotation(rotation);
}

}  // namespace engine
