#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/math.h"
#include "engine/nav/nav_grid.h"
#include "engine/object/component.h"

namespace engine {

class Scene;

/// The walkable floor of its scene, for agents and `NavMesh` queries: a grid baked from the
/// scene's solid colliders. The floor is the x-z plane at this object's y.
///
/// What blocks: enabled solid (non-trigger) colliders of this scene on active objects, on a
/// layer of `layerMask`, without a Rigidbody (a Rigidbody marks movers: crewmembers, doors),
/// where they reach between `agentClimb` and `agentHeight` above the floor.
///
/// The area is `size` (x and z) around this object's position plus `center`; with a zero size
/// it is the box around every solid collider of the scene (a floor slab included), and with no
/// such collider the floor is open everywhere (straight paths).
///
/// It bakes at its first use (or on `BuildNavMesh`) and keeps that result: bake again after
/// moving walls. One surface per scene; with none, the scene's floor is open.
class NavMeshSurface final : public Component {
public:
    Vector3 size;
    Vector3 center;
    float cellSize = 0.25f;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    int layerMask = ~0;
    /// How far off the walkable cells a start or destination may lie and still be used.
    float sampleDistance = 2.0f;

    /// Bakes now from the scene as it is.
    void BuildNavMesh();
    void RemoveData();
    /// The baked grid (baking first when needed); nullptr for an open floor.
    const NavGrid* grid();
    bool baked() const { return baked_; }
    float floorY() const;
    /// Rises with every bake, so callers can tell their cached paths are stale.
    std::uint64_t generation() const { return generation_; }

    /// The enabled surface of `scene`, or nullptr.
    static NavMeshSurface* Of(const Scene& scene);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<NavGrid> grid_;
    bool baked_ = false;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
