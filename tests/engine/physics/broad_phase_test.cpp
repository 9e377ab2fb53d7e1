// The grid under the queries: it may offer more items than a query needs, never fewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "engine/physics/broad_phase.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

// Whether the segment from `o` along unit `d` over [0, length] meets the closed box `b`.
bool SegmentMeets(const Bounds& b, const Vector3& o, const Vector3& d, float length) {
    float t0 = 0, t1 = length;
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
    const float lo[3] = {b.min.x, b.min.y, b.min.z}, hi[3] = {b.max.x, b.max.y, b.max.z};
    for (int i = 0; i < 3; ++i) {
        if (ds[i] == 0) {
            if (os[i] < lo[i] || os[i] > hi[i]) return false;
            continue;
        }
        float a = (lo[i] - os[i]) / ds[i], c = (hi[i] - os[i]) / ds[i];
        if (a > c) std::swap(a, c);
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
        if (t0 > t1) return false;
    }
    return true;
}

class Grid : public testsupport::EnvironmentTest {
protected:
    std::mt19937 rng{4242};
    std::vector<Bounds> items;
    BroadPhase grid;

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

    // A walled floor plan: long thin walls on whole and half units, and small things between.
    void Level() {
        for (int i = -10; i <= 10; i += 2)
            items.push_back(
                {{static_cast<float>(i) - 0.25f, 0, -10}, {static_cast<float>(i) + 0.25f, 2, 10}});
        for (int i = 0; i < 120; ++i) {
            const Vector3 c{Uniform(-10, 10), Uniform(0, 2), Uniform(-10, 10)};
            const Vector3 e{Uniform(0.05f, 0.8f), Uniform(0.05f, 1), Uniform(0.05f, 0.8f)};
            items.push_back({c - e, c + e});
        }
        items.push_back({{-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}});  // borders on round numbers
        grid.Build(items);
    }

    std::set<std::uint32_t> Walked(const Vector3& o, const Vector3& d, float length,
                                   std::vector<float>* exits = nullptr) {
        std::set<std::uint32_t> out;
        for (std::uint32_t i : grid.loose()) out.insert(i);
        BroadPhase::Walk walk(grid, o, d, length);
        const std::vector<std::uint32_t>* cell = nullptr;
        float exit = 0;
        while (walk.Next(cell, exit)) {
            out.insert(cell->begin(), cell->end());
            if (exits) exits->push_back(exit);
        }
        return out;
    }
};

TEST_F(Grid, AWalkOffersEveryItemItsRayMeetsInOrderAlongIt) {
    Level();
    int met = 0;
    for (int r = 0; r < 3000; ++r) {
        Vector3 o, d;
        if (r % 3 == 0) {  // along the axes, on whole and half units: faces and borders
            o = {std::round(Uniform(-24, 24)) * 0.5f, std::round(Uniform(0, 4)) * 0.5f,
                 std::round(Uniform(-24, 24)) * 0.5f};
            const Vector3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}};
            d = axes[r % 5];
        } else {
            o = {Uniform(-14, 14), Uniform(-1, 3), Uniform(-14, 14)};
            d = Vector3{Uniform(-1, 1), Uniform(-0.2f, 0.2f), Uniform(-1, 1)}.normalized();
        }
        const float length = r % 7 == 0 ? std::numeric_limits<float>::infinity() : Uniform(0, 30);
        std::vector<float> exits;
        const std::set<std::uint32_t> offered = Walked(o, d, length, &exits);
        for (std::uint32_t i = 0; i < items.size(); ++i) {
            if (!SegmentMeets(items[i], o, d, std::min(length, 1000.0f))) continue;
            ++met;
            ASSERT_TRUE(offered.count(i)) << "ray " << r << " misses item " << i;
        }
        for (std::size_t k = 1; k < exits.size(); ++k)
            ASSERT_GE(exits[k], exits[k - 1] - grid.margin()) << "ray " << r << " went back";
    }
    EXPECT_GT(met, 3000) << "the rays must meet things, or nothing was checked";
}

TEST_F(Grid, MovedItemsAreListedWhereTheyAreNow) {
    Level();
    const std::uint32_t small = static_cast<std::uint32_t>(items.size() - 1);
    const Vector3 down{0, -1, 0};
    ASSERT_TRUE(Walked({0, 5, 0}, down, 10).count(small));
    grid.Move(small, {{6.1f, 0, 6.1f}, {6.4f, 1, 6.4f}});
    EXPECT_TRUE(Walked({6.25f, 5, 6.25f}, down, 10).count(small));
    EXPECT_FALSE(Walked({0, 5, 0}, down, 10).count(small)) << "it left its old cells";

    // Outside the grid it is loose: every query gets it, until so many are that a rebuild pays.
    grid.Move(small, {{300, 0, 300}, {301, 1, 301}});
    EXPECT_EQ(grid.loose(), std::vector<std::uint32_t>{small});
    EXPECT_FALSE(grid.WantsRebuild());
    for (std::uint32_t i = 0; i < items.size(); i += 4) grid.Move(i, {{-400, 0, 0}, {-399, 1, 1}});
    EXPECT_TRUE(grid.WantsRebuild());
}

TEST_F(Grid, ARegionGathersEachItemItMeetsOnce) {
    Level();
    for (int q = 0; q < 300; ++q) {
        const Vector3 c{Uniform(-12, 12), Uniform(0, 2), Uniform(-12, 12)};
        const Vector3 e{Uniform(0, 6), Uniform(0, 2), Uniform(0, 6)};
        const Bounds region{c - e, c + e};
        std::vector<std::uint32_t> out;
        grid.NewQuery();
        grid.Gather(region, out);
        const std::set<std::uint32_t> unique(out.begin(), out.end());
        ASSERT_EQ(unique.size(), out.size()) << "region " << q << " offered an item twice";
        for (std::uint32_t i = 0; i < items.size(); ++i) {
            if (items[i].Intersects(region)) {
                ASSERT_TRUE(unique.count(i)) << "region " << q;
            }
        }
    }
}

TEST(GridEdges, ItemsWithoutAPlaceAreLooseAndNoItemsMeansNoCells) {
    const float inf = std::numeric_limits<float>::infinity();
    BroadPhase grid;
    std::vector<Bounds> items = {{{0, 0, 0}, {1, 1, 1}},
                                 {{-inf, 0, 0}, {inf, 1, 1}},
                                 {{2, 2, 2}, {3, 3, 3}},
                                 {{std::nanf(""), 0, 0}, {1, 1, 1}}};
    grid.Build(items);
    EXPECT_EQ(grid.loose(), (std::vector<std::uint32_t>{1, 3}));
    BroadPhase::Walk walk(grid, {-1, 0.5f, 0.5f}, {1, 0, 0}, 10);
    const std::vector<std::uint32_t>* cell = nullptr;
    float exit = 0;
    std::set<std::uint32_t> seen;
    while (walk.Next(cell, exit)) seen.insert(cell->begin(), cell->end());
    EXPECT_TRUE(seen.count(0));

    grid.Build({});
    BroadPhase::Walk none(grid, {0, 0, 0}, {1, 0, 0}, 10);
    EXPECT_FALSE(none.Next(cell, exit));
    EXPECT_TRUE(grid.loose().empty());
}

}  // namespace
