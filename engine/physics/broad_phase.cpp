/*
 * Sorts item bounds into grid cells so that region and ray queries visit few of them. Build
 * chooses the grid's box and cell size, then stores for each item the cell range PlaceOf gives it;
 * Move compares that range with a new one and re-lists the item when they differ, so Build must
 * come first. Gather and Walk read the same cells and rely on the margin PlaceOf adds. NewQuery
 * must precede Gather, which reports an item once per query even when it spans several cells.
 */
#include "engine/physics/broad_phase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Limits the target count, not the result: rounding each axis up can give somewhat more cells.
constexpr double kMaxCells = 1 << 16;
constexpr int kMaxCellsPerAxis = 1 << 12;

float Axis(const Vector3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
void SetAxis(Vector3& v, int i, float value) {
    (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = value;
}

// An inverted box (min above max) fails as well, since it would give an empty cell range.
bool Finite(const Bounds& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) &&
           std::isfinite(b.max.x) && std::isfinite(b.max.y) && std::isfinite(b.max.z) &&
           b.min.x <= b.max.x && b.min.y <= b.max.y && b.min.z <= b.max.z;
}

}  // namespace

void BroadPhase::Build(std::span<const Bounds> bounds) {
    const std::size_t n = bounds.size();
    places_.assign(n, Place{});
    // Marks and query number both start at 0, so items count as already seen until NewQuery runs.
    seen_.assign(n, 0);
    query_ = 0;
    loose_.clear();
    cells_.clear();
    count_[0] = count_[1] = count_[2] = 0;

    // The grid covers the bulk of the items: a few far from the rest would stretch every cell,
    // so they stay loose instead. The bulk is what lies near the middle 90% of the centres.
    std::vector<float> centres[3];
    for (const Bounds& b : bounds)
        if (Finite(b))
            for (int i = 0; i < 3; ++i) centres[i].push_back(Axis(b.center(), i));
    Bounds core;
    if (!centres[0].empty()) {
        for (int i = 0; i < 3; ++i) {
            std::vector<float>& c = centres[i];
            // With 100 centres cut is 5, so sorted places 5 and 94 bound the core; below 20
            // centres nothing is cut. Each value is read right after its own nth_element because
            // the next call reorders the list.
            const std::size_t cut = c.size() / 20;
            std::nth_element(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(cut), c.end());
            SetAxis(core.min, i, c[cut]);
            std::nth_element(c.begin(), c.end() - 1 - static_cast<std::ptrdiff_t>(cut), c.end());
            SetAxis(core.max, i, c[c.size() - 1 - cut]);
        }
        const Vector3 spread = core.size();
        // The widest axis sets the slack for all three, and the added 1 keeps the core from being
        // empty when the centres coincide.
        const float slack = 0.25f * std::max({spread.x, spread.y, spread.z}) + 1.0f;
        core = core.Expanded({slack, slack, slack});
    }
    bool any = false;
    Bounds all;
    for (const Bounds& b : bounds) {
        // Only the centre is tested, so an item reaching out of the core still widens the grid to
        // its full bounds.
        if (!Finite(b) || !core.Contains(b.center())) continue;
        if (any) {
            all.Encapsulate(b);
        } else {
            all = b;
            any = true;
        }
    }
    // Without cells, PlaceOf, Gather and Walk return early and the items stay loose until the next
    // Build.
    if (!any) {
        for (std::uint32_t i = 0; i < n; ++i) loose_.push_back(i);
        builtLoose_ = loose_.size();
        return;
    }

    // About two cells per item, as cubic as the spread allows: an axis thinner than a cell gets
    // a single one (a flat level is a grid of columns).
    double extent[3] = {Axis(all.size(), 0), Axis(all.size(), 1), Axis(all.size(), 2)};
    const double target = std::clamp(2.0 * static_cast<double>(n), 1.0, kMaxCells);
    bool active[3] = {extent[0] > 0, extent[1] > 0, extent[2] > 0};
    double size = 0;
    // Dropping a thin axis changes the cell size, so it is worked out again. For 50 items over 100
    // x 100 x 1 the target is 100: the first size is about 4.6, z is dropped, and the second is
    // 10.
    for (int round = 0; round < 3; ++round) {
        int dims = 0;
        double volume = 1;
        for (int i = 0; i < 3; ++i)
            if (active[i]) {
                ++dims;
                volume *= extent[i];
            }
        if (dims == 0) break;
        size = std::pow(volume / target, 1.0 / dims);
        bool dropped = false;
        for (int i = 0; i < 3; ++i)
            if (active[i] && extent[i] < size) {
                active[i] = false;
                dropped = true;
            }
        if (!dropped) break;
    }
    const double largest = std::max({extent[0], extent[1], extent[2]});
    // When the items share a single point no axis is active and size is still 0, so it becomes 1.
    if (!(size > 0)) size = std::max(largest, 1.0);
    // Cells reach this far beyond their borders, well above the rounding of coordinates, so an
    // item is found from either side of a border it lies on.
    double reach = 0;
    for (int i = 0; i < 3; ++i)
        reach = std::max({reach, std::fabs(static_cast<double>(Axis(all.min, i))),
                          std::fabs(static_cast<double>(Axis(all.max, i)))});
    margin_ = static_cast<float>(std::max({size * 1e-3, reach * 1e-5, 1e-6}));

    // PlaceOf grows an item by the margin before checking it against the grid, so the outermost
    // items would turn loose without this.
    const Vector3 m{margin_, margin_, margin_};
    min_ = all.min - m;
    max_ = all.max + m;
    std::size_t total = 1;
    for (int i = 0; i < 3; ++i) {
        const double span = static_cast<double>(Axis(max_, i)) - Axis(min_, i);
        count_[i] = static_cast<int>(
            std::clamp(std::ceil(span / size), 1.0, static_cast<double>(kMaxCellsPerAxis)));
        // Cells divide the span exactly, so their size differs from the one asked for: a span of
        // 100.02 at size 10 gives 11 cells of about 9.09. On an axis cut to the limit they grow
        // wider instead.
        cellSize_[i] = static_cast<float>(span / count_[i]);
        total *= static_cast<std::size_t>(count_[i]);
    }
    cells_.resize(total);
    // In a grid of 121 cells, an item meeting more than 30 is loose, which bounds the cost of
    // re-listing it.
    bigCells_ = std::max<std::size_t>(16, total / 4);
    for (std::uint32_t i = 0; i < n; ++i) {
        places_[i] = PlaceOf(bounds[i]);
        List(i, places_[i]);
    }
    builtLoose_ = loose_.size();
}

void BroadPhase::Move(std::uint32_t item, const Bounds& bounds) {
    Place place = PlaceOf(bounds);
    // An item that stays within its cells costs no list edits; loose places hold the same default
    // range, so they compare equal too.
    if (place == places_[item]) return;
    Unlist(item, places_[item]);
    List(item, place);
    places_[item] = place;
}

bool BroadPhase::WantsRebuild() const {
    // Counted from the last build, so items that are loose after any build do not ask for another.
    // With 80 items and 3 loose then, the 22nd loose item triggers it.
    return loose_.size() > builtLoose_ + 8 + places_.size() / 8;
}

void BroadPhase::NewQuery() const {
    // After the counter wraps, old marks could match reused numbers, so they are cleared and 0 is
    // skipped.
    if (++query_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        query_ = 1;
    }
}

int BroadPhase::CellOf(int axis, float value) const {
    const float f = std::floor((value - Axis(min_, axis)) / cellSize_[axis]);
    // A value on the grid's upper border would land one past the last cell; clamping before the
    // cast also keeps the conversion in range.
    return static_cast<int>(std::clamp(f, 0.0f, static_cast<float>(count_[axis] - 1)));
}

BroadPhase::Place BroadPhase::PlaceOf(const Bounds& b) const {
    if (cells_.empty() || !Finite(b)) return {};
    Place place;
    std::size_t cells = 1;
    for (int i = 0; i < 3; ++i) {
        const float lo = Axis(b.min, i) - margin_, hi = Axis(b.max, i) + margin_;
        // A query's walk stays inside the grid, so an item reaching out of it is loose.
        if (lo < Axis(min_, i) || hi > Axis(max_, i)) return {};
        place.lo[i] = CellOf(i, lo);
        place.hi[i] = CellOf(i, hi);
        cells *= static_cast<std::size_t>(place.hi[i] - place.lo[i] + 1);
    }
    if (cells > bigCells_) return {};
    place.loose = false;
    return place;
}

void BroadPhase::List(std::uint32_t item, const Place& place) {
    if (place.loose) {
        loose_.push_back(item);
        return;
    }
    for (int z = place.lo[2]; z <= place.hi[2]; ++z)
        for (int y = place.lo[1]; y <= place.hi[1]; ++y)
            for (int x = place.lo[0]; x <= place.hi[0]; ++x)
                cells_[CellIndex(x, y, z)].push_back(item);
}

// The place must be the one the item was listed under, or entries stay behind in other cells.
void BroadPhase::Unlist(std::uint32_t item, const Place& place) {
    // Order within a list carries no meaning: callers sort or break ties by item.
    auto drop = [item](std::vector<std::uint32_t>& list) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    if (place.loose) {
        drop(loose_);
        return;
    }
    for (int z = place.lo[2]; z <= place.hi[2]; ++z)
        for (int y = place.lo[1]; y <= place.hi[1]; ++y)
            for (int x = place.lo[0]; x <= place.hi[0]; ++x) drop(cells_[CellIndex(x, y, z)]);
}

// Results come in cell order, not item order. A region outside the grid can return at once because
// items reaching there are loose.
void BroadPhase::Gather(const Bounds& region, std::vector<std::uint32_t>& out) const {
    if (cells_.empty()) return;
    int lo[3], hi[3];
    for (int i = 0; i < 3; ++i) {
        const float a = Axis(region.min, i) - margin_, b = Axis(region.max, i) + margin_;
        if (!(b >= Axis(min_, i) && a <= Axis(max_, i))) return;  // outside, or not a number
        lo[i] = CellOf(i, a);
        hi[i] = CellOf(i, b);
    }
    for (int z = lo[2]; z <= hi[2]; ++z)
        for (int y = lo[1]; y <= hi[1]; ++y)
            for (int x = lo[0]; x <= hi[0]; ++x)
                for (std::uint32_t item : cells_[CellIndex(x, y, z)])
                    if (FirstSight(item)) out.push_back(item);
}

// ---- walking a ray -------------------------------------------------------------------------

BroadPhase::Walk::Walk(const BroadPhase& grid, const Vector3& origin, const Vector3& direction,
                       float maxDistance)
    : grid_(&grid) {
    // An early return leaves done_ true, so Next yields no cell.
    if (grid.cells_.empty()) return;
    // Clip the ray to the grid's box, as a slab test does.
    float t0 = 0, t1 = maxDistance;
    for (int i = 0; i < 3; ++i) {
        const float o = Axis(origin, i), d = Axis(direction, i);
        const float lo = Axis(grid.min_, i), hi = Axis(grid.max_, i);
        origin_[i] = o;
        // A component this small moves the ray by far less than the margin over the grid.
        if (std::fabs(d) < 1e-12f) {
            if (o < lo || o > hi) return;
            continue;
        }
        inverse_[i] = 1.0f / d;
        step_[i] = d > 0 ? 1 : -1;
        float ta = (lo - o) * inverse_[i], tb = (hi - o) * inverse_[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
    }
    if (!(t0 <= t1)) return;
    end_ = t1;
    for (int i = 0; i < 3; ++i) {
        // Starts where the ray enters the grid, or at the origin when that is inside.
        cell_[i] = grid.CellOf(i, Axis(origin, i) + Axis(direction, i) * t0);
        // An axis the ray does not move along never has the nearest border.
        next_[i] = step_[i] == 0 ? kInfinity : Boundary(i);
    }
    done_ = false;
}

// Computed from the cell number each time, so rounding does not build up along the ray. With the
// grid starting at 0, cells of 10, origin 5 and direction +1, cell 3 ends at border 4, distance
// 35.
float BroadPhase::Walk::Boundary(int axis) const {
    const int border = step_[axis] > 0 ? cell_[axis] + 1 : cell_[axis];
    const float at = Axis(grid_->min_, axis) + static_cast<float>(border) * grid_->cellSize_[axis];
    return (at - origin_[axis]) * inverse_[axis];
}

// Hands out the current cell, then steps across the nearest border. An item in several cells comes
// up repeatedly unless the caller uses FirstSight, and Build or Move can invalidate the list
// pointer.
bool BroadPhase::Walk::Next(const std::vector<std::uint32_t>*& items, float& exit) {
    if (done_) return false;
    items = &grid_->cells_[grid_->CellIndex(cell_[0], cell_[1], cell_[2])];
    int axis = 0;
    // On a tie the lower axis steps first, and the other border follows at the same distance.
    if (next_[1] < next_[axis]) axis = 1;
    if (next_[2] < next_[axis]) axis = 2;
    exit = std::min(next_[axis], end_);
    // The last cell is still returned as true; only the following call reports the end.
    if (!(next_[axis] < end_)) {
        done_ = true;
    } else {
        cell_[axis] += step_[axis];
        if (cell_[axis] < 0 || cell_[axis] >= grid_->count_[axis])
            done_ = true;
        else
            next_[axis] = Boundary(axis);
    }
    return true;
}

}  // namespace engine
