/*
 * Gives game code one static entry point to the current world's physics. Each call fetches the
 * system afresh through Current, so nothing is kept here between calls or across a change of
 * world. Sphere, capsule and box overlaps differ only in the WorldShape they build; after that
 * they share one Overlap.
 */
#include "engine/physics/physics.h"

#include "engine/object/world.h"

namespace engine {
namespace {

// Of creates the system on first use, so even a plain query or a read of the settings installs the
// physics hooks in the world.
PhysicsSystem& Current() {
    return PhysicsSystem::Of(World::Current());
}

}  // namespace

// Hands out the live settings by reference, so a write takes effect from the next step or query
// on.
PhysicsSettings& Physics::settings() {
    return Current().settings;
}

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction,
                                           float maxDistance, int layerMask,
                                           QueryTriggerInteraction triggers,
                                           const GameObject* ignore) {
    return Current().Raycast(origin, direction, maxDistance, layerMask, triggers, ignore);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers,
                                            const GameObject* ignore) {
    return Current().RaycastAll(origin, direction, maxDistance, layerMask, triggers, ignore);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers,
                                              const GameObject* ignore) {
    return Current().Overlap(WorldShape::Sphere(center, radius), layerMask, triggers, ignore);
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1,
                                               float radius, int layerMask,
                                               QueryTriggerInteraction triggers,
                                               const GameObject* ignore) {
    return Current().Overlap(WorldShape::Capsule(point0, point1, radius), layerMask, triggers,
                             ignore);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers,
                                           const GameObject* ignore) {
    // Box takes the orientation before the half extents, the reverse of this method's parameters.
    return Current().Overlap(WorldShape::Box(center, orientation, halfExtents), layerMask, triggers,
                             ignore);
}

Vector3 Physics::MoveAndSlide(Transform& mover, const CapsuleCollider& body, const Vector3& motion,
                              int layerMask) {
    // The shape is taken from the collider at the time of the call, while the resulting offset
    // goes to mover, which can be a different transform.
    return Current().MoveAndSlide(mover, body.worldShape(), motion, layerMask);
}

Vector3 Physics::MoveAndSlide(Transform& mover, const SphereCollider& body, const Vector3& motion,
                              int layerMask) {
    return Current().MoveAndSlide(mover, body.worldShape(), motion, layerMask);
}

}  // namespace engine
