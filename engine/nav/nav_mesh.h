#pragma once

#include <vector>

#include "engine/base/math.h"

namespace engine {

class Scene;

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

/// A path on the floor: the first corner is the start, the last the (sampled) destination.
struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
    /// Length along the corners, measured in the horizontal plane.
    float length() const;
};

struct NavMeshHit {
    Vector3 position;
    float distance = 0;
    bool hit = false;
};

/// Queries on the walkable floor of a scene (its NavMeshSurface; the active scene when none is
/// given). Distances are horizontal: the floor is a plane. A scene without a surface has an open
/// floor at the height of the query: every point is walkable and every path is straight.
struct NavMesh {
    /// The walkable point nearest to `source` within `maxDistance`.
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                               const Scene* scene = nullptr);
    /// A path from `source` to `target`; false (status PathInvalid, no corners) when there is
    /// none: an end too far from any walkable cell, or regions that do not connect.
    static bool CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path,
                              const Scene* scene = nullptr);
};

}  // namespace engine
