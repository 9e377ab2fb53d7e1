#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/object/transform.h"
#include "engine/physics/physics_system.h"

namespace engine {

namespace {

// The smallest mass a body is given, so a zero or negative one does not divide by zero.
constexpr float kLeastMass = 1e-6f;

}  // namespace

float Rigidbody::inverseMass() const {
    return isKinematic ? 0.0f : 1.0f / std::max(mass, kLeastMass);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    const float invMass = 1.0f / std::max(mass, kLeastMass);
    switch (mode) {
        case ForceMode::Force:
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

Vector3 Rigidbody::TakePendingAcceleration() {
    Vector3 out = pending_;
    pending_ = {};
    return out;
}

void Rigidbody::MovePosition(const Vector3& position) {
    transform().SetPosition(position);
}
void Rigidbody::MoveRotation(const Quaternion& rotation) {
    transform().SetRotation(rotation);
}

void Rigidbody::OnEnable() {
    PhysicsSystem::Of(world()).AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsSystem* physics = PhysicsSystem::Find(world())) physics->RemoveBody(*this);
}

}  // namespace engine
