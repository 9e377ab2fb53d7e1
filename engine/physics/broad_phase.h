#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/math.h"
#include "engine/physics/shape.h"

namespace engine {

/// A uniform grid over the bounds of numbered items (the physics' colliders), so that a query
/// looks only at the items near it. It only narrows the search: callers still run their exact
/// tests, and must get the same answers as from testing every item.
///
/// The grid covers the bulk of the items, and an item is listed in every cell its bounds (grown
/// by `margin()`) meet. An item too big for the grid, outside it, or far from all the others
/// (which would stretch every cell) is kept `loose`, and every query tests the loose items as
/// well. Items that move are re-listed one by one; once many are loose the owner builds the grid
/// again.
/// Not thread-safe; the query marks are shared by all queries of one grid.
class BroadPhase {
public:
    /// Lists items 0..n-1 afresh, sizing the grid to their spread and the cells to their number.
    void Build(std::span<const Bounds> bounds);
    /// Lists `item` under its new bounds.
    void Move(std::uint32_t item, const Bounds& bounds);
    /// Whether so many items are loose that building again pays.
    bool WantsRebuild() const;
    std::size_t itemCount() const { return places_.size(); }

    /// Items in no cell; every query tests them.
    const std::vector<std::uint32_t>& loose() const { return loose_; }
    /// How far cells reach beyond their borders: a query may stop walking once what it has
    /// found lies more than this before the next cell.
    float margin() const { return margin_; }

    /// Starts a query; from then on `FirstSight(item)` is true only once per item.
    void NewQuery() const;
    bool FirstSight(std::uint32_t item) const {
        if (seen_[item] == query_) return false;
        seen_[item] = query_;
        return true;
    }
    /// Appends the listed items of every cell meeting `region` that were not seen yet in this
    /// query (the loose ones are not included).
    void Gather(const Bounds& region, std::vector<std::uint32_t>& out) const;

    /// The cells a ray crosses, in order along it: from `origin` along the unit `direction`
    /// over [0, maxDistance]. Origin and direction must be finite.
    class Walk {
    public:
        Walk(const BroadPhase& grid, const Vector3& origin, const Vector3& direction,
             float maxDistance);
        /// The items listed in the next cell and the distance at which the ray leaves it;
        /// false once past the end.
        bool Next(const std::vector<std::uint32_t>*& items, float& exit);

    private:
        const BroadPhase* grid_;
        int cell_[3] = {0, 0, 0};
        int step_[3] = {0, 0, 0};
        float next_[3] = {0, 0, 0};
        float origin_[3] = {0, 0, 0};
        float inverse_[3] = {0, 0, 0};
        float end_ = 0;
        bool done_ = true;

        float Boundary(int axis) const;
    };

private:
    struct Place {
        int lo[3] = {0, 0, 0};
        int hi[3] = {-1, -1, -1};
        bool loose = true;
        friend bool operator==(const Place&, const Place&) = default;
    };

    Place PlaceOf(const Bounds& b) const;
    void List(std::uint32_t item, const Place& place);
    void Unlist(std::uint32_t item, const Place& place);
    std::size_t CellIndex(int x, int y, int z) const {
        return (static_cast<std::size_t>(z) * static_cast<std::size_t>(count_[1]) +
                static_cast<std::size_t>(y)) *
                   static_cast<std::size_t>(count_[0]) +
               static_cast<std::size_t>(x);
    }
    // The cell of `value` along `axis`, clamped to the grid.
    int CellOf(int axis, float value) const;

    Vector3 min_;
    Vector3 max_;
    float cellSize_[3] = {1, 1, 1};
    int count_[3] = {0, 0, 0};
    float margin_ = 0;
    std::size_t bigCells_ = 0;  // an item meeting more cells than this is kept loose
    std::vector<std::vector<std::uint32_t>> cells_;
    std::vector<Place> places_;
    std::vector<std::uint32_t> loose_;
    std::size_t builtLoose_ = 0;  // loose at the last build (too big, or not finite)
    mutable std::vector<std::uint32_t> seen_;
    mutable std::uint32_t query_ = 0;
};

}  // namespace engine
