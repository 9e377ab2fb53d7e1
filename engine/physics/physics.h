#pragma once

#include <optional>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

class World;

/// Queries and settings of the current world's physics, as game code writes them. Callable at
/// any time on the main thread, including inside contact callbacks; they see colliders where
/// their transforms are now. Results come in a fixed order (nearest first, then creation order).
///
/// Layer masks select `GameObject::layer()` values 0..31 by bit. A collider whose object is
/// `ignore` or below it is skipped, so a caster passes its own object (or its root) to look past
/// its own colliders. A ray that starts inside a collider does not hit that collider.
struct Physics {
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = PhysicsSystem::Infinity;

    /// Installs the physics of `world` (idempotent); colliders also install it when enabled.
    static PhysicsSystem& Install(World& world) { return PhysicsSystem::Of(world); }
    static PhysicsSettings& settings();

    /// The first collider along the ray within `maxDistance`.
    static std::optional<RaycastHit> Raycast(
        const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
        const GameObject* ignore = nullptr);
    /// Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
        const GameObject* ignore = nullptr);
    /// Colliders overlapping the sphere (touching is not overlapping), in creation order.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
        const GameObject* ignore = nullptr);
    static std::vector<Collider*> OverlapCapsule(
        const Vector3& point0, const Vector3& point1, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
        const GameObject* ignore = nullptr);
    static std::vector<Collider*> OverlapBox(
        const Vector3& center, const Vector3& halfExtents,
        const Quaternion& orientation = Quaternion::identity(), int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
        const GameObject* ignore = nullptr);

    /// Moves `mover` by `motion`, stopping its `body` shape at solid colliders (triggers and
    /// colliders on `mover` or below it do not block) and sliding along what it meets. Solids
    /// the body already overlaps when the move starts are let through, so a body stuck in a wall
    /// can walk out. Returns the distance actually moved. For character controllers.
    static Vector3 MoveAndSlide(Transform& mover, const CapsuleCollider& body,
                                const Vector3& motion, int layerMask = AllLayers);
    static Vector3 MoveAndSlide(Transform& mover, const SphereCollider& body, const Vector3& motion,
                                int layerMask = AllLayers);
};

}  // namespace engine
