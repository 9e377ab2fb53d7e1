/*
 * Answers point and path queries by finding a scene's surface, asking it for its grid and handing
 * the query to that grid. Asking for the grid may bake it, so the first query on a scene can cost
 * far more than later ones. With no surface or a null grid, the answer is built here as for an
 * open floor.
 */
#include "engine/nav/nav_mesh.h"

#include <cmath>

#include "engine/nav/nav_mesh_surface.h"
#include "engine/object/world.h"

namespace engine {
namespace {

// A null scene selects the active scene of the current world; without either, the result is null
// and callers answer as for an open floor.
NavMeshSurface* SurfaceFor(const Scene* scene) {
    if (!scene) {
        World* world = World::CurrentOrNull();
        scene = world ? world->GetActiveScene() : nullptr;
    }
    return scene ? NavMeshSurface::Of(*scene) : nullptr;
}

}  // namespace

float NavMeshPath::length() const {
    float total = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        float dx = corners[i].x - corners[i - 1].x, dz = corners[i].z - corners[i - 1].z;
        total += std::sqrt(dx * dx + dz * dz);
    }
    return total;
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                             const Scene* scene) {
    hit = NavMeshHit{};
    NavMeshSurface* surface = SurfaceFor(scene);
    const NavGrid* grid = surface ? surface->grid() : nullptr;
    if (!grid) {
        hit = {source, 0, true};
        return true;
    }
    auto p = grid->Sample(source, maxDistance);
    if (!p) return false;
    float dx = p->x - source.x, dz = p->z - source.z;
    hit = {*p, std::sqrt(dx * dx + dz * dz), true};
    return true;
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path,
                            const Scene* scene) {
    path.ClearCorners();
    NavMeshSurface* surface = SurfaceFor(scene);
    const NavGrid* grid = surface ? surface->grid() : nullptr;
    if (!grid) {
        // The end takes the height of the source, so the path stays level: from (0, 1, 0) to (3,
        // 5, 4) it ends at (3, 1, 4) and its length is 5.
        path.corners = {source, {target.x, source.y, target.z}};
        path.status = NavMeshPathStatus::PathComplete;
        return true;
    }
    if (!grid->FindPath(source, target, surface->sampleDistance, path.corners)) return false;
    path.status = NavMeshPathStatus::PathComplete;
    return true;
}

}  // namespace engine
