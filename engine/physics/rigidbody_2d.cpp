/*
 * Feeds plane forces, gravity and moves into the 3D quantities that Body shares with 3D bodies,
 * with z 0 for force and gravity.
 */
#include "engine/physics/rigidbody_2d.h"

#include "engine/object/transform.h"
#include "engine/physics/physics_system.h"

namespace engine {

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
    const Vector2 change = force * safeInverseMass();
    if (mode == ForceMode2D::Force)
        pending_ += Vector3{change.x, change.y, 0};
    else
        velocity = velocity + change;
}

Vector3 Rigidbody2D::GravityUnder(const PhysicsSettings& settings) const {
    return {settings.gravity2D.x * gravityScale, settings.gravity2D.y * gravityScale, 0};
}

void Rigidbody2D::MovePosition(const Vector2& position) {
    // The object's own z is read back first, so the move cannot change its depth.
    const Vector3 now = transform().position();
    transform().SetPosition({position.x, position.y, now.z});
}

}  // namespace engine
