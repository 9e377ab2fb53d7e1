/*
 * Keeps a list of enabled surfaces and turns a scene's colliders into a grid on demand. `grid()`
 * bakes when `baked_` is false, and `BuildNavMesh` gathers the obstacles, chooses the area and
 * hands both to `NavGrid::Bake`. A null grid with `baked_` true is a finished result, an open
 * floor, so the two must not be confused.
 */
#include "engine/nav/nav_mesh_surface.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/base/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/physics_system.h"

namespace engine {
namespace {

// Enabled surfaces of every world; each removes itself when disabled or destroyed.
std::vector<NavMeshSurface*>& Surfaces() {
    static std::vector<NavMeshSurface*> surfaces;
    return surfaces;
}

// The range test comes first because shifting by a negative count or by 32 or more is undefined.
// Layer 3 with mask 8 gives 1, so it is included.
bool LayerIn(int layer, int mask) {
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
}

}  // namespace

void NavMeshSurface::OnEnable() {
    if (std::find(Surfaces().begin(), Surfaces().end(), this) == Surfaces().end())
        Surfaces().push_back(this);
}

void NavMeshSurface::OnDisable() {
    std::erase(Surfaces(), this);
}

// Should a scene have several enabled surfaces, the one enabled earliest wins.
NavMeshSurface* NavMeshSurface::Of(const Scene& scene) {
    for (NavMeshSurface* s : Surfaces())
        if (&s->scene() == &scene) return s;
    return nullptr;
}

float NavMeshSurface::floorY() const {
    return transform().position().y;
}

// The generation rises here too, so agents drop plans made on the old grid; the next `grid()` call
// bakes again.
void NavMeshSurface::RemoveData() {
    grid_.reset();
    baked_ = false;
    ++generation_;
}

void NavMeshSurface::BuildNavMesh() {
    std::vector<WorldShape> obstacles;
    std::optional<Bounds> all;
    if (PhysicsSystem* physics = PhysicsSystem::Find(world()))
        for (Collider* c : physics->colliders()) {
            if (&c->scene() != &scene() || c->isTrigger || c->planar() || c->attachedRigidbody())
                continue;
            if (!LayerIn(c->gameObject().layer(), layerMask)) continue;
            obstacles.push_back(c->worldShape());
            if (all)
                all->Encapsulate(obstacles.back().bounds);
            else
                all = obstacles.back().bounds;
        }
    const float y = floorY();
    std::optional<Bounds> area;
    // Both sides must be positive; otherwise the box around the collected obstacles is used, which
    // stays empty when there are none.
    if (size.x > 0 && size.z > 0) {
        Vector3 c = transform().position() + center;
        area = Bounds{c - size * 0.5f, c + size * 0.5f};
    } else {
        area = all;
    }
    grid_.reset();
    if (area) {
        NavBakeSettings bake{cellSize, agentRadius, agentHeight, agentClimb};
        const int maxCells = 4'000'000;
        // Estimated in float, since the count could overflow an int; the lower bound avoids
        // dividing by zero. A 100 x 100 area with 0.25 cells gives 160,000.
        float cells = (area->max.x - area->min.x) * (area->max.z - area->min.z) /
                      std::max(cellSize * cellSize, 1e-6f);
        if (cells > static_cast<float>(maxCells))
            Log::Warning("Navigation area too large for its cell size; using larger cells", this);
        grid_ = std::make_unique<NavGrid>(NavGrid::Bake(*area, y, bake, obstacles, maxCells));
    }
    baked_ = true;
    ++generation_;
}

// The pointer is valid only until the next bake or `RemoveData`, so callers should fetch it anew
// rather than store it.
const NavGrid* NavMeshSurface::grid() {
    if (!baked_) BuildNavMesh();
    return grid_.get();
}

}  // namespace engine
