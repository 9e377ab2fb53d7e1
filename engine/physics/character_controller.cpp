/*
 * SimpleMove turns a speed into a motion for Move, which sweeps the current capsule through the
 * physics and derives velocity_ from the distance really covered, so a blocked character reads
 * slower than it was asked to go.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/physics_system.h"

namespace engine {

WorldShape CharacterController::worldShape() const {
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    float r = radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
    float h = height * std::fabs(scale.y);
    // The offset is scaled but not rotated, which keeps the capsule upright however the object
    // turns.
    Vector3 c = t.position() + Vector3::Scale(center, scale);
    float half = std::max(0.5f * h - r, 0.0f);
    return WorldShape::Capsule(c + Vector3{0, half, 0}, c - Vector3{0, half, 0}, r);
}

Vector3 CharacterController::Move(const Vector3& motion) {
    if (!isActiveAndEnabled()) return {};
    Vector3 moved =
        PhysicsSystem::Of(world()).MoveAndSlide(transform(), worldShape(), motion, layerMask);
    float dt = world().time().deltaTime;
    // A frame of no time would divide by zero.
    velocity_ = dt > 0 ? moved / dt : Vector3{};
    return moved;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    float dt = world().time().deltaTime;
    Vector3 moved = Move(Vector3{speed.x, 0, speed.z} * dt);
    return moved.sqrMagnitude() > 0;
}

}  // namespace engine
