/*
 * Enters a body into its world's physics while enabled, and gives the solver its inverse mass and
 * the forces it has collected.
 */
#include "engine/physics/body.h"

#include <algorithm>

#include "engine/physics/physics_system.h"

namespace engine {

float Body::safeInverseMass() const {
    return 1.0f / std::max(mass, kLeastMass);
}

float Body::inverseMass() const {
    return isKinematic ? 0.0f : safeInverseMass();
}

Vector3 Body::TakePendingAcceleration() {
    Vector3 out = pending_;
    pending_ = {};
    return out;
}

void Body::OnEnable() {
    PhysicsSystem::Of(world()).AddBody(*this);
}

// Find may return null, and then there is no list to leave.
void Body::OnDisable() {
    if (PhysicsSystem* physics = PhysicsSystem::Find(world())) physics->RemoveBody(*this);
}

}  // namespace engine
