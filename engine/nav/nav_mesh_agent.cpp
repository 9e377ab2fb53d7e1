/*
 * Moves an object along planned corners: `SetDestination` stores the request and plans, then
 * `Update` spends each frame's distance on the corners from `next_` onward and turns the object. A
 * plan records its surface, that surface's generation and the position it started from, and both
 * methods compare these with the present to decide whether to plan again. The generation must be
 * read after `grid()`, which may bake and so raise it. `hasPath_` stays true on arrival, when
 * `next_` has passed the last corner.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <cmath>

#include "engine/nav/nav_mesh_surface.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace engine {
namespace {

float Horizontal(const Vector3& a, const Vector3& b) {
    float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

NavMeshSurface* NavMeshAgent::Surface() const {
    return NavMeshSurface::Of(scene());
}

// Height is left out and 1e-4 of slack is allowed, so neither rounding nor a change of y alone
// causes a new plan.
bool NavMeshAgent::MovedAway(const Vector3& position) const {
    return Horizontal(position, lastPosition_) > 1e-4f;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!isActiveAndEnabled()) return false;
    NavMeshSurface* surface = Surface();
    if (surface) surface->grid();  // bakes first, so the generation below is current
    const Vector3 position = transform().position();
    // An unchanged request returns the last result, failure included, so an unreachable target is
    // not searched for again until the target, surface, bake or position changes.
    if (hasRequest_ && target == requested_ && surface == plannedOn_.get() &&
        (!surface || surface->generation() == plannedGeneration_) && !MovedAway(position))
        return hasPath_;
    requested_ = target;
    hasRequest_ = true;
    return Plan(position);
}

bool NavMeshAgent::Plan(const Vector3& from) {
    NavMeshSurface* surface = Surface();
    // Recorded before the search, so that a failed plan also counts as current.
    plannedOn_.Reset(surface);
    plannedGeneration_ = surface ? surface->generation() : 0;
    lastPosition_ = from;
    velocity_ = Vector3::zero();
    NavMeshPath path;
    corners_.clear();
    next_ = 0;
    if (!NavMesh::CalculatePath(from, requested_, path, &scene())) {
        hasPath_ = false;
        status_ = NavMeshPathStatus::PathInvalid;
        return false;
    }
    // The first corner is the starting point, which the agent already occupies. A successful path
    // holds at least that corner, so `begin() + 1` stays in range.
    corners_.assign(path.corners.begin() + 1, path.corners.end());
    destination_ = path.corners.back();
    hasPath_ = true;
    status_ = NavMeshPathStatus::PathComplete;
    return true;
}

Vector3 NavMeshAgent::destination() const {
    if (hasPath_) return destination_;
    return hasRequest_ ? requested_ : transform().position();
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_) return 0;
    float total = 0;
    Vector3 at = transform().position();
    for (std::size_t i = next_; i < corners_.size(); ++i) {
        total += Horizontal(at, corners_[i]);
        at = corners_[i];
    }
    return total;
}

NavMeshPath NavMeshAgent::path() const {
    NavMeshPath p;
    if (!hasPath_) return p;
    p.corners.push_back(transform().position());
    p.corners.insert(p.corners.end(), corners_.begin() + static_cast<std::ptrdiff_t>(next_),
                     corners_.end());
    p.status = status_;
    return p;
}

Vector3 NavMeshAgent::steeringTarget() const {
    if (hasPath_ && next_ < corners_.size()) return corners_[next_];
    return transform().position();
}

bool NavMeshAgent::isOnNavMesh() const {
    NavMeshSurface* surface = Surface();
    const NavGrid* grid = surface ? surface->grid() : nullptr;
    return !grid || grid->IsWalkable(transform().position());
}

bool NavMeshAgent::Warp(const Vector3& position) {
    NavMeshSurface* surface = Surface();
    const NavGrid* grid = surface ? surface->grid() : nullptr;
    Vector3 placed = position;
    if (grid) {
        auto sampled = grid->Sample(position, surface->sampleDistance);
        if (!sampled) return false;
        placed = {sampled->x, grid->floorY() + baseOffset, sampled->z};
    }
    // The path is dropped only once the point has been accepted, so a failed warp leaves the
    // current walk intact. Recording `placed` below keeps the jump from looking like an outside
    // move.
    ResetPath();
    transform().SetPosition(placed);
    lastPosition_ = placed;
    return true;
}

void NavMeshAgent::ResetPath() {
    corners_.clear();
    next_ = 0;
    hasPath_ = false;
    hasRequest_ = false;
    status_ = NavMeshPathStatus::PathInvalid;
    velocity_ = Vector3::zero();
}

void NavMeshAgent::OnDisable() {
    ResetPath();
}

void NavMeshAgent::Update() {
    velocity_ = Vector3::zero();
    if (!hasPath_) return;
    Vector3 position = transform().position();
    NavMeshSurface* surface = Surface();
    if (surface) surface->grid();
    bool stale =
        surface != plannedOn_.get() || (surface && surface->generation() != plannedGeneration_);
    // When planning fails here the agent stands: `hasPath_` is now false, so later updates return
    // early and do not retry until `SetDestination` is called.
    if ((stale || MovedAway(position)) && !Plan(position)) return;
    const float dt = world().time().deltaTime;
    if (isStopped || dt <= 0 || next_ >= corners_.size()) {
        lastPosition_ = position;
        return;
    }
    float budget = std::max(speed, 0.0f) * dt;
    // The step may not enter the stopping distance: with 1.0 left, a stopping distance of 0.8,
    // speed 3.5 and dt 0.1, the budget falls from 0.35 to 0.2. Already inside it, the budget is 0.
    if (stoppingDistance > 0)
        budget = std::min(budget, std::max(remainingDistance() - stoppingDistance, 0.0f));
    Vector3 p = position;
    Vector3 heading;
    // One frame may pass several corners, each using up part of the budget, so turns cost no
    // speed.
    while (budget > 0 && next_ < corners_.size()) {
        const Vector3& c = corners_[next_];
        float dx = c.x - p.x, dz = c.z - p.z;
        float d = std::sqrt(dx * dx + dz * dz);
        // A corner at the current point has no direction; the previous heading is kept and the
        // division by zero avoided.
        if (d > 0) heading = {dx / d, 0, dz / d};
        if (d <= budget) {
            // Land on the corner itself, so the destination is reached exactly.
            p.x = c.x;
            p.z = c.z;
            budget -= d;
            ++next_;
        } else {
            p.x += dx / d * budget;
            p.z += dz / d * budget;
            budget = 0;
        }
    }
    const NavGrid* grid = surface ? surface->grid() : nullptr;
    if (grid) p.y = grid->floorY() + baseOffset;
    velocity_ = Vector3{p.x - position.x, 0, p.z - position.z} / dt;
    transform().SetPosition(p);
    // Read back from the transform rather than taken from `p`, so the next comparison uses the
    // value the transform reports.
    lastPosition_ = transform().position();
    if (updateRotation && heading.sqrMagnitude() > 0) Turn(heading, dt);
}

void NavMeshAgent::Turn(const Vector3& heading, float dt) {
    // x comes first because yaw is measured from +z: a heading along +z gives 0 and one along +x
    // gives 90.
    float target = std::atan2(heading.x, heading.z) * Mathf::Rad2Deg;
    float yaw = transform().eulerAngles().y;
    float delta = Mathf::DeltaAngle(yaw, target);
    // The largest turn this frame: at 120 degrees per second and dt 0.1 it is 12, so from yaw 0
    // towards 90 the result is 12. Within that reach, yaw takes the target itself and does not
    // swing past it.
    float most = angularSpeed * dt;
    if (angularSpeed <= 0 || std::fabs(delta) <= most)
        yaw = target;
    else
        yaw += delta > 0 ? most : -most;
    transform().SetRotation(Quaternion::Euler(0, yaw, 0));
}

}  // namespace engine
