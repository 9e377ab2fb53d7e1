#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/physics/shape.h"

namespace engine {

/// How obstacles are turned into blocked cells.
struct NavBakeSettings {
    /// Side of one square cell. Keep it at most twice `agentRadius`, so that no wall, however
    /// thin, falls between two cell centres.
    float cellSize = 0.25f;
    /// Obstacles grow by this much: a walkable cell centre is at least this far from them.
    float agentRadius = 0.5f;
    /// Only what lies between `agentClimb` and `agentHeight` above the floor blocks (a floor
    /// slab below, a beam overhead and a low step do not).
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
};

/// A walkable grid over a rectangle of a flat floor (the x-z plane at `floorY`), with A* search
/// and straightened paths. Pure data: it knows nothing of objects or worlds.
///
/// Paths move between cells in eight directions but never cut a blocked corner; the cell path
/// is then pulled straight (a corner is kept only where the line of sight breaks), so agents walk
/// in straight segments from their exact start to their exact goal. Fully deterministic.
class NavGrid {
public:
    /// A grid of `width` x `depth` walkable cells whose corner (lowest x and z) is at origin.
    NavGrid(float originX, float originZ, int width, int depth, float cellSize, float floorY);

    /// Covers `area` (its x and z) with cells and blocks those whose agent column (the cell
    /// centre, grown by the agent radius, between climb and height) overlaps an obstacle.
    /// The cell size grows when the area would need more than `maxCells` cells.
    static NavGrid Bake(const Bounds& area, float floorY, const NavBakeSettings& settings,
                        const std::vector<WorldShape>& obstacles, int maxCells = 4'000'000);

    int width() const { return width_; }
    int depth() const { return depth_; }
    float cellSize() const { return cellSize_; }
    float floorY() const { return floorY_; }
    float originX() const { return originX_; }
    float originZ() const { return originZ_; }

    bool Walkable(int x, int z) const;
    void SetWalkable(int x, int z, bool walkable);
    int walkableCount() const;
    /// The cell holding `p` (its x and z); false outside the grid.
    bool CellAt(const Vector3& p, int& x, int& z) const;
    bool IsWalkable(const Vector3& p) const;
    Vector3 CellCenter(int x, int z) const;

    /// The walkable point on the floor nearest to `p` in the horizontal plane, when one lies
    /// within `maxDistance`. A point already on a walkable cell is returned as it is (on the
    /// floor).
    std::optional<Vector3> Sample(const Vector3& p, float maxDistance) const;
    /// Whether every cell the segment crosses is walkable (crossing a cell corner needs both
    /// cells beside it).
    bool LineWalkable(const Vector3& a, const Vector3& b) const;
    /// Corners on the floor from `from` to `to`: the first is `from`, then (when `from` is off
    /// the walkable cells) its nearest walkable point, the turns, and the sampled `to` last.
    /// False (and no corners) when either end has no walkable point within `sampleDistance` or
    /// the two lie in regions that do not connect.
    bool FindPath(const Vector3& from, const Vector3& to, float sampleDistance,
                  std::vector<Vector3>& corners) const;

private:
    int Index(int x, int z) const { return z * width_ + x; }
    bool Search(int start, int goal, std::vector<int>& cells) const;
    void LabelRegions() const;
    Vector3 OnFloor(const Vector3& p) const { return {p.x, floorY_, p.z}; }

    float originX_, originZ_;
    int width_, depth_;
    float cellSize_;
    float floorY_;
    std::vector<std::uint8_t> walkable_;

    // Connected regions, recomputed after edits; search scratch reused between searches.
    mutable bool regionsValid_ = false;
    mutable std::vector<int> region_;
    mutable std::vector<float> cost_;
    mutable std::vector<int> parent_;
    mutable std::vector<std::uint32_t> seen_;
    mutable std::vector<std::uint32_t> closed_;
    mutable std::uint32_t search_ = 0;
};

}  // namespace engine
