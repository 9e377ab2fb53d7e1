#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/math.h"
#include "engine/nav/nav_mesh.h"
#include "engine/object/component.h"

namespace engine {

class NavMeshSurface;

/// Walks its object over the floor of its scene (see NavMeshSurface) to a destination, around
/// the baked obstacles, at a constant `speed` with no acceleration or braking. It moves in its
/// `Update`, by the frame's scaled time, in straight segments; it stops exactly on the
/// destination (or `stoppingDistance` before it along the path) and turns about y towards the
/// direction it walks at `angularSpeed`. With a surface its height is the floor's plus
/// `baseOffset`; on an open floor it keeps its height.
///
/// Agents do not collide with colliders or with each other. Moving the object by other means
/// while it walks makes it plan again from where it was put.
class NavMeshAgent final : public Component {
public:
    float speed = 3.5f;
    /// Degrees per second; 0 or less turns at once.
    float angularSpeed = 120.0f;
    float stoppingDistance = 0;
    float baseOffset = 0;
    /// Holds the agent where it is while keeping its path.
    bool isStopped = false;
    bool updateRotation = true;

    /// Plans a path to `target` (sampled onto the walkable floor). Returns false and stands
    /// without a path when there is none, or when the agent is disabled or inactive. Calling it
    /// again with the same target keeps the current path, so it may be called every step.
    bool SetDestination(const Vector3& target);
    /// Where the agent is heading: the sampled destination (its own position with no target).
    Vector3 destination() const;
    /// Distance left along the path (0 without a path).
    float remainingDistance() const;
    bool hasPath() const { return hasPath_; }
    /// Paths are computed at once, so never pending.
    bool pathPending() const { return false; }
    /// PathComplete with a path; PathInvalid after a failed `SetDestination` or without a target.
    NavMeshPathStatus pathStatus() const { return status_; }
    /// The corners still ahead, starting at the agent's position.
    NavMeshPath path() const;
    /// The next corner the agent walks to.
    Vector3 steeringTarget() const;
    /// The horizontal movement of the last update per second (zero while standing).
    Vector3 velocity() const { return velocity_; }
    bool isOnNavMesh() const;

    /// Puts the agent at `position` (onto the floor) and drops its path; false, and nothing
    /// moves, when the point is not within sampling distance of the walkable floor.
    bool Warp(const Vector3& position);
    void ResetPath();

protected:
    void Update() override;
    void OnDisable() override;

private:
    NavMeshSurface* Surface() const;
    bool Plan(const Vector3& from);
    bool MovedAway(const Vector3& position) const;
    void Turn(const Vector3& heading, float dt);

    std::vector<Vector3> corners_;  // ahead of the agent, the destination last
    std::size_t next_ = 0;
    Vector3 requested_;
    Vector3 destination_;
    Vector3 lastPosition_;
    Vector3 velocity_;
    bool hasRequest_ = false;
    bool hasPath_ = false;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    Ref<NavMeshSurface> plannedOn_;
    std::uint64_t plannedGeneration_ = 0;
};

}  // namespace engine
