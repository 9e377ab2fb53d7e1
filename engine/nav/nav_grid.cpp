/*
 * Holds a flat grid of walkable cells over the x-z plane and finds walking paths across it. `Bake`
 * starts with every cell open and closes those where an agent would touch an obstacle. `FindPath`
 * snaps both ends to open cells, compares region labels to refuse unreachable goals cheaply, tries
 * a straight line, and only then runs an A* search whose cell path is pulled into fewer corners.
 * Region labels and search buffers are caches that const methods fill, so path queries on one grid
 * must not overlap between threads.
 */
#include "engine/nav/nav_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace engine {
namespace {

constexpr float kSqrt2 = 1.41421356f;
// The four straight steps come first: `LabelRegions` uses just those, and `Search` takes index 4
// and up as diagonal.
constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
constexpr int kDz[8] = {0, 0, 1, -1, 1, -1, 1, -1};

float HorizontalDistance(const Vector3& a, const Vector3& b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

NavGrid::NavGrid(float originX, float originZ, int width, int depth, float cellSize, float floorY)
    : originX_(originX),
      originZ_(originZ),
      width_(std::max(width, 1)),
      depth_(std::max(depth, 1)),
      cellSize_(cellSize),
      floorY_(floorY),
      walkable_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(depth_), 1) {}

NavGrid NavGrid::Bake(const Bounds& area, float floorY, const NavBakeSettings& settings,
                      const std::vector<WorldShape>& obstacles, int maxCells) {
    float sizeX = std::max(area.max.x - area.min.x, 0.0f);
    float sizeZ = std::max(area.max.z - area.min.z, 0.0f);
    // Cells widen when the area would need more than `maxCells`: 100 by 100 units at 0.1 would be
    // 1,000,000 cells, so a cap of 10,000 makes each cell 1 unit wide.
    float cell = std::max(settings.cellSize, 1e-3f);
    if (sizeX * sizeZ / (cell * cell) > static_cast<float>(maxCells))
        cell = std::sqrt(sizeX * sizeZ / static_cast<float>(maxCells));
    int width = std::max(1, static_cast<int>(std::ceil(sizeX / cell - 1e-4f)));
    int depth = std::max(1, static_cast<int>(std::ceil(sizeZ / cell - 1e-4f)));
    NavGrid grid(area.min.x, area.min.z, width, depth, cell, floorY);

    const float r = std::max(settings.agentRadius, 0.0f);
    // Only what reaches into the band between climb height and head height blocks. With floor 0,
    // climb 0.4 and height 2, a kerb 0.3 high is stepped over and a beam starting at 2 is passed
    // under.
    const float bandLow = floorY + settings.agentClimb;
    const float bandHigh = std::max(floorY + settings.agentHeight, bandLow + 1e-3f);
    const Vector3 half{r, 0.5f * (bandHigh - bandLow), r};
    const float midY = 0.5f * (bandLow + bandHigh);
    for (const WorldShape& shape : obstacles) {
        const Bounds& b = shape.bounds;
        if (b.max.y <= bandLow || b.min.y >= bandHigh) continue;
        // The shape's box grows by the agent's radius, since a column centred that far away can
        // still touch the shape.
        int x0 = std::max(0, static_cast<int>(std::floor((b.min.x - r - grid.originX_) / cell)));
        int x1 =
            std::min(width - 1, static_cast<int>(std::floor((b.max.x + r - grid.originX_) / cell)));
        int z0 = std::max(0, static_cast<int>(std::floor((b.min.z - r - grid.originZ_) / cell)));
        int z1 =
            std::min(depth - 1, static_cast<int>(std::floor((b.max.z + r - grid.originZ_) / cell)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                if (!grid.Walkable(x, z)) continue;
                Vector3 c = grid.CellCenter(x, z);
                // The agent stands at the cell centre as an upright square column, so the baked
                // cells already allow for its radius and path finding can treat it as a point.
                WorldShape column = WorldShape::Box({c.x, midY, c.z}, Quaternion::identity(), half);
                if (shapes::Overlap(column, shape)) grid.SetWalkable(x, z, false);
            }
    }
    return grid;
}

bool NavGrid::Walkable(int x, int z) const {
    return x >= 0 && z >= 0 && x < width_ && z < depth_ &&
           walkable_[static_cast<std::size_t>(Index(x, z))] != 0;
}

void NavGrid::SetWalkable(int x, int z, bool walkable) {
    if (x < 0 || z < 0 || x >= width_ || z >= depth_) return;
    walkable_[static_cast<std::size_t>(Index(x, z))] = walkable ? 1 : 0;
    // Labels are rebuilt by the next `FindPath` that needs them, so many edits in a row cost one
    // rebuild.
    regionsValid_ = false;
}

int NavGrid::walkableCount() const {
    return static_cast<int>(std::count(walkable_.begin(), walkable_.end(), 1));
}

bool NavGrid::CellAt(const Vector3& p, int& x, int& z) const {
    float u = (p.x - originX_) / cellSize_, v = (p.z - originZ_) / cellSize_;
    // Written as a negated test so that a not-a-number coordinate is refused too. The far edge
    // lies outside: with 10 cells, `u` = 10 has no cell.
    if (!(u >= 0 && v >= 0 && u < static_cast<float>(width_) && v < static_cast<float>(depth_)))
        return false;
    x = std::min(static_cast<int>(u), width_ - 1);
    z = std::min(static_cast<int>(v), depth_ - 1);
    return true;
}

bool NavGrid::IsWalkable(const Vector3& p) const {
    int x, z;
    return CellAt(p, x, z) && Walkable(x, z);
}

Vector3 NavGrid::CellCenter(int x, int z) const {
    return {originX_ + (static_cast<float>(x) + 0.5f) * cellSize_, floorY_,
            originZ_ + (static_cast<float>(z) + 0.5f) * cellSize_};
}

std::optional<Vector3> NavGrid::Sample(const Vector3& p, float maxDistance) const {
    if (IsWalkable(p)) return OnFloor(p);
    if (!(maxDistance >= 0)) return std::nullopt;
    float u = (p.x - originX_) / cellSize_, v = (p.z - originZ_) / cellSize_;
    float reach = maxDistance / cellSize_ + 1;
    int x0 = std::max(0, static_cast<int>(std::floor(u - reach)));
    int x1 = std::min(width_ - 1, static_cast<int>(std::floor(u + reach)));
    int z0 = std::max(0, static_cast<int>(std::floor(v - reach)));
    int z1 = std::min(depth_ - 1, static_cast<int>(std::floor(v + reach)));
    // A point on a cell's edge is pulled a hair inside when it would map to the neighbour.
    const float inset = cellSize_ * 1e-3f;
    std::optional<Vector3> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            if (!Walkable(x, z)) continue;
            float minX = originX_ + static_cast<float>(x) * cellSize_;
            float minZ = originZ_ + static_cast<float>(z) * cellSize_;
            Vector3 q{std::clamp(p.x, minX, minX + cellSize_), floorY_,
                      std::clamp(p.z, minZ, minZ + cellSize_)};
            // A cell's upper edges belong to the next cell: the right edge of cell 3 is `u` = 4,
            // which `CellAt` gives to cell 4.
            int qx, qz;
            if (!CellAt(q, qx, qz) || qx != x || qz != z)
                q = {std::clamp(p.x, minX + inset, minX + cellSize_ - inset), floorY_,
                     std::clamp(p.z, minZ + inset, minZ + cellSize_ - inset)};
            float d = HorizontalDistance(p, q);
            if (d < bestDistance) {
                bestDistance = d;
                best = q;
            }
        }
    // The scanned block is square and padded by a cell, so the best point may still lie beyond
    // `maxDistance`.
    if (!best || bestDistance > maxDistance) return std::nullopt;
    return best;
}

bool NavGrid::LineWalkable(const Vector3& a, const Vector3& b) const {
    int x, z, endX, endZ;
    if (!CellAt(a, x, z) || !CellAt(b, endX, endZ) || !Walkable(x, z)) return false;
    // The walk measures t from 0 at `a` to 1 at `b`; `tMaxX` is the t of the next x border and
    // `tDeltaX` the t between borders. From `u0` = 2.25 with `du` = 3, the border at 3 comes at t
    // 0.25 and later ones follow every 1/3.
    float u0 = (a.x - originX_) / cellSize_, v0 = (a.z - originZ_) / cellSize_;
    float du = (b.x - a.x) / cellSize_, dv = (b.z - a.z) / cellSize_;
    const float inf = std::numeric_limits<float>::infinity();
    int stepX = du > 0 ? 1 : (du < 0 ? -1 : 0);
    int stepZ = dv > 0 ? 1 : (dv < 0 ? -1 : 0);
    float tMaxX = stepX > 0   ? (static_cast<float>(x + 1) - u0) / du
                  : stepX < 0 ? (u0 - static_cast<float>(x)) / -du
                              : inf;
    float tMaxZ = stepZ > 0   ? (static_cast<float>(z + 1) - v0) / dv
                  : stepZ < 0 ? (v0 - static_cast<float>(z)) / -dv
                              : inf;
    float tDeltaX = stepX != 0 ? 1.0f / std::fabs(du) : inf;
    float tDeltaZ = stepZ != 0 ? 1.0f / std::fabs(dv) : inf;
    const float tie = 1e-6f;
    for (int guard = width_ + depth_ + 4; guard > 0 && (x != endX || z != endZ); --guard) {
        if (std::min(tMaxX, tMaxZ) > 1.0f) break;
        if (tMaxX < tMaxZ - tie) {
            x += stepX;
            tMaxX += tDeltaX;
        } else if (tMaxZ < tMaxX - tie) {
            z += stepZ;
            tMaxZ += tDeltaZ;
        } else {
            // Through a corner: both cells beside it must be open.
            if (!Walkable(x + stepX, z) || !Walkable(x, z + stepZ)) return false;
            x += stepX;
            z += stepZ;
            tMaxX += tDeltaX;
            tMaxZ += tDeltaZ;
        }
        if (!Walkable(x, z)) return false;
    }
    // Rounding may stop the walk short of the end cell, so that cell is checked by itself.
    return Walkable(endX, endZ);
}

// Flood-fills each connected group of open cells with its own number; blocked cells keep -1. The
// explicit stack avoids deep recursion on big grids.
void NavGrid::LabelRegions() const {
    // Diagonal steps need both orthogonal neighbours, so four-way flooding finds the same regions.
    region_.assign(walkable_.size(), -1);
    int next = 0;
    std::vector<int> stack;
    for (int start = 0; start < static_cast<int>(walkable_.size()); ++start) {
        if (!walkable_[static_cast<std::size_t>(start)] ||
            region_[static_cast<std::size_t>(start)] >= 0)
            continue;
        region_[static_cast<std::size_t>(start)] = next;
        stack.push_back(start);
        while (!stack.empty()) {
            int i = stack.back();
            stack.pop_back();
            int x = i % width_, z = i / width_;
            for (int d = 0; d < 4; ++d) {
                int nx = x + kDx[d], nz = z + kDz[d];
                if (!Walkable(nx, nz)) continue;
                auto n = static_cast<std::size_t>(Index(nx, nz));
                if (region_[n] >= 0) continue;
                region_[n] = next;
                stack.push_back(static_cast<int>(n));
            }
        }
        ++next;
    }
    regionsValid_ = true;
}

// A* over cell indices; `cells` gets the path including `start` and `goal`, or stays empty when
// there is none. Both must be valid indices, as they are used unchecked.
bool NavGrid::Search(int start, int goal, std::vector<int>& cells) const {
    cells.clear();
    const std::size_t n = walkable_.size();
    if (cost_.size() != n) {
        cost_.assign(n, 0);
        parent_.assign(n, -1);
        seen_.assign(n, 0);
        closed_.assign(n, 0);
        search_ = 0;
    }
    // A cell counts as seen or closed only when it carries this search's stamp, so the buffers
    // need no clearing between searches. After wrapping to 0 old stamps could match again, so they
    // are wiped and counting restarts at 1.
    if (++search_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        std::fill(closed_.begin(), closed_.end(), 0);
        search_ = 1;
    }
    const int gx = goal % width_, gz = goal / width_;
    auto heuristic = [&](int i) {
        float dx = static_cast<float>(std::abs(i % width_ - gx));
        float dz = static_cast<float>(std::abs(i / width_ - gz));
        // The cost on an empty grid: dx 5 and dz 2 take two diagonal and three straight steps, 5 +
        // 0.414 * 2 = 5.83. Obstacles can only add to that, so a closed cell needs no reopening.
        return std::max(dx, dz) + (kSqrt2 - 1) * std::min(dx, dz);
    };
    struct Open {
        float f, h;
        int i;
        // Ties go to the node nearer the goal, then to the lower index, so results never vary.
        bool operator>(const Open& o) const {
            if (f != o.f) return f > o.f;
            if (h != o.h) return h > o.h;
            return i > o.i;
        }
    };
    std::priority_queue<Open, std::vector<Open>, std::greater<Open>> open;
    auto s = static_cast<std::size_t>(start);
    cost_[s] = 0;
    parent_[s] = -1;
    seen_[s] = search_;
    open.push({heuristic(start), heuristic(start), start});
    while (!open.empty()) {
        Open top = open.top();
        open.pop();
        auto ti = static_cast<std::size_t>(top.i);
        // A cheaper route pushes a cell again instead of updating its old entry; the leftover
        // entry surfaces later and is skipped.
        if (closed_[ti] == search_) continue;
        closed_[ti] = search_;
        if (top.i == goal) {
            for (int i = goal; i >= 0; i = parent_[static_cast<std::size_t>(i)]) cells.push_back(i);
            std::reverse(cells.begin(), cells.end());
            return true;
        }
        int x = top.i % width_, z = top.i / width_;
        for (int d = 0; d < 8; ++d) {
            int nx = x + kDx[d], nz = z + kDz[d];
            if (!Walkable(nx, nz)) continue;
            bool diagonal = d >= 4;
            // No cutting corners: a diagonal step needs both cells beside it open, the same rule
            // `LineWalkable` keeps.
            if (diagonal && (!Walkable(nx, z) || !Walkable(x, nz))) continue;
            int ni = Index(nx, nz);
            auto nu = static_cast<std::size_t>(ni);
            if (closed_[nu] == search_) continue;
            float g = cost_[ti] + (diagonal ? kSqrt2 : 1.0f);
            if (seen_[nu] == search_ && g >= cost_[nu]) continue;
            seen_[nu] = search_;
            cost_[nu] = g;
            parent_[nu] = top.i;
            float h = heuristic(ni);
            open.push({g + h, h, ni});
        }
    }
    return false;
}

// Corners run from the caller's position put on the floor to the sampled goal, with consecutive
// repeats left out; `corners` is empty on failure.
bool NavGrid::FindPath(const Vector3& from, const Vector3& to, float sampleDistance,
                       std::vector<Vector3>& corners) const {
    corners.clear();
    std::optional<Vector3> start = Sample(from, sampleDistance);
    std::optional<Vector3> goal = Sample(to, sampleDistance);
    if (!start || !goal) return false;
    int sx = 0, sz = 0, gx = 0, gz = 0;
    CellAt(*start, sx, sz);
    CellAt(*goal, gx, gz);
    if (!regionsValid_) LabelRegions();
    if (region_[static_cast<std::size_t>(Index(sx, sz))] !=
        region_[static_cast<std::size_t>(Index(gx, gz))])
        return false;

    corners.push_back(OnFloor(from));
    auto add = [&corners](const Vector3& p) {
        if (!(corners.back() == p)) corners.push_back(p);
    };
    add(*start);
    if (LineWalkable(*start, *goal)) {
        add(*goal);
        return true;
    }
    std::vector<int> cells;
    if (!Search(Index(sx, sz), Index(gx, gz), cells)) {
        corners.clear();
        return false;
    }
    auto centre = [&](std::size_t k) { return CellCenter(cells[k] % width_, cells[k] / width_); };
    // Pull the cell path straight: from each corner, go to the farthest cell in sight.
    Vector3 anchor = *start;
    std::size_t at = 0;
    const std::size_t last = cells.size() - 1;
    while (!LineWalkable(anchor, *goal) && at < last) {
        // The next cell needs no sight test, as the search only joins open neighbours, so each
        // round advances by at least one. The scan stops at the first cell out of sight, even if a
        // later one would be visible again.
        std::size_t best = at + 1;
        for (std::size_t k = at + 2; k <= last && LineWalkable(anchor, centre(k)); ++k) best = k;
        anchor = centre(best);
        add(anchor);
        at = best;
    }
    add(*goal);
    return true;
}

}  // namespace engine
