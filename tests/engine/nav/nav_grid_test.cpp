/*
 * Checks the navigation grid from baking to path finding. Box obstacles are baked into blocked and
 * walkable cells, or a small grid is edited cell by cell, and the tests then ask it for single
 * cells, sampled points, straight lines and whole paths. Paths are judged by properties such as
 * length, corner count and walkable segments, so the search may choose among near-equal routes.
 * One fixture shares a single baked wall between its tests; the others build a grid to suit their
 * case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/nav/nav_grid.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

// Takes full sizes and a vertical span and turns them into the centre and half extents that the
// box shape wants. The defaults give y from 0 to 2, so centre height 1 and half height 1.
WorldShape Wall(float x, float z, float sizeX, float sizeZ, float bottom = 0, float top = 2) {
    return WorldShape::Box({x, 0.5f * (bottom + top), z}, Quaternion::identity(),
                           {0.5f * sizeX, 0.5f * (top - bottom), 0.5f * sizeZ});
}

// Sums the segments in the floor plane and ignores y, so height differences add nothing. With
// fewer than two corners the loop does not run and the length is 0.
float Length(const std::vector<Vector3>& corners) {
    float total = 0;
    for (std::size_t i = 1; i < corners.size(); ++i)
        total += std::hypot(corners[i].x - corners[i - 1].x, corners[i].z - corners[i - 1].z);
    return total;
}

const Bounds kArea{{-10, -1, -10}, {10, 3, 10}};

// A wall |x| < 0.5, |z| < 3 in a 20 x 20 room; with the default agent radius 0.5 the cells whose
// centres lie within |x| < 1, |z| < 3.5 are blocked.
class GridAroundWall : public testsupport::EnvironmentTest {
protected:
    NavGrid grid = NavGrid::Bake(kArea, 0, NavBakeSettings{}, {Wall(0, 0, 1, 6)});

    bool WalkableAt(float x, float z) const { return grid.IsWalkable({x, 0, z}); }
};

TEST_F(GridAroundWall, ObstaclesGrowByTheAgentRadius) {
    // The room is 20 wide and 80 cells span it, so a cell is 0.25 and centres fall at odd
    // multiples of 0.125. That is why 0.875 and 1.125 are probed: they are the centres on either
    // side of the grown face at x = 1.
    EXPECT_EQ(grid.width(), 80);
    EXPECT_EQ(grid.depth(), 80);
    EXPECT_FALSE(WalkableAt(0, 0));
    EXPECT_FALSE(WalkableAt(0.875f, 0)) << "within the radius of the wall face";
    EXPECT_TRUE(WalkableAt(1.125f, 0));
    // This centre is 0.375 beyond the wall corner on both axes, about 0.53 away and so farther
    // than the radius. It is blocked all the same, because the wall grows as a rectangle with
    // square corners.
    EXPECT_FALSE(WalkableAt(-0.875f, 3.375f));
    EXPECT_TRUE(WalkableAt(0, 3.625f));
}

TEST_F(GridAroundWall, PathGoesAroundStraightAndNearlyAsShortAsPossible) {
    std::vector<Vector3> corners;
    ASSERT_TRUE(grid.FindPath({-4, 0, 0.3f}, {4, 0, 0.3f}, 2, corners));
    ASSERT_GE(corners.size(), 3u);
    EXPECT_EQ(corners.front(), (Vector3{-4, 0, 0.3f}));
    EXPECT_EQ(corners.back(), (Vector3{4, 0, 0.3f}));
    for (std::size_t i = 1; i < corners.size(); ++i)
        EXPECT_TRUE(grid.LineWalkable(corners[i - 1], corners[i])) << "segment " << i;
    // The shortest way round the grown wall: (-4, .3) to (-1, 3.5) to (1, 3.5) to (4, .3).
    float shortest = 2 * std::hypot(3.0f, 3.2f) + 2;
    // The bound is 2 * 4.386 + 2, about 10.77. A shorter path would have cut through the grown
    // wall, while the upper limit of about 11.42 leaves room for corners that sit on cells instead
    // of the ideal points.
    EXPECT_GT(Length(corners), shortest - 0.01f);
    EXPECT_LT(Length(corners), shortest * 1.06f);
    EXPECT_LE(corners.size(), 5u) << "straightened, not one corner per cell";
}

TEST_F(GridAroundWall, OpenLineNeedsNoSearchAndSameResultEveryTime) {
    std::vector<Vector3> a, b;
    // At z from 5 to 6 the line stays clear of the grown wall, which ends at z = 3.5, so the path
    // is just its two ends.
    ASSERT_TRUE(grid.FindPath({-4, 0, 5}, {4, 0, 6}, 2, a));
    EXPECT_EQ(a, (std::vector<Vector3>{{-4, 0, 5}, {4, 0, 6}}));
    // This line does cross the wall. The vector still holds the two corners from the call above
    // while b starts empty, so equality also shows that old corners are dropped.
    ASSERT_TRUE(grid.FindPath({-4, 0, 0}, {4, 0, -1}, 2, a));
    ASSERT_TRUE(grid.FindPath({-4, 0, 0}, {4, 0, -1}, 2, b));
    EXPECT_EQ(a, b);
}

TEST_F(GridAroundWall, EndsOffTheWalkableCellsAreSampledWithinTheDistance) {
    // The nearest walkable edge is x = 1, which is 0.8 away in the plane. The height of 5 does not
    // count against the distance of 2, but a limit of 0.5 is too short.
    auto p = grid.Sample({0.2f, 5, 1}, 2);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(p->z, 1);
    EXPECT_FLOAT_EQ(p->y, 0) << "on the floor";
    EXPECT_FALSE(grid.Sample({0.2f, 0, 1}, 0.5f));
    EXPECT_FALSE(grid.Sample({50, 0, 0}, 2)) << "far outside the area";

    std::vector<Vector3> corners;
    ASSERT_TRUE(grid.FindPath({-0.6f, 0, 0}, {4, 0, 0}, 2, corners));
    // The requested start stays as the first corner although it lies inside the grown wall; the
    // next corner is the nearest edge, 0.4 away.
    EXPECT_EQ(corners[0], (Vector3{-0.6f, 0, 0}));
    EXPECT_NEAR(corners[1].x, -1.0f, 1e-3f) << "first onto the walkable floor";
}

TEST(NavGridBake, OnlyWhatStandsBetweenClimbAndHeightBlocks) {
    NavGrid grid = NavGrid::Bake(kArea, 0, NavBakeSettings{},
                                 {Wall(0, 0, 20, 20, -1, 0),   // the floor slab
                                  Wall(-5, 0, 2, 2, 0, 0.3f),  // a low step
                                  Wall(5, 0, 2, 2, 2.5f, 3),   // a beam overhead
                                  Wall(0, 5, 2, 2, 0, 1)});    // a crate
    EXPECT_TRUE(grid.IsWalkable({0, 0, 0}));
    EXPECT_TRUE(grid.IsWalkable({-5, 0, 0}));
    EXPECT_TRUE(grid.IsWalkable({5, 0, 0}));
    EXPECT_FALSE(grid.IsWalkable({0, 0, 5}));
}

TEST(NavGridBake, AWallThinnerThanACellStillBlocks) {
    NavBakeSettings settings;
    settings.agentRadius = 0.2f;
    settings.cellSize = 0.4f;
    // The wall covers x from 0.12 to 0.14 and contains no cell centre, the nearest being 0.2.
    // Grown by 0.2 on both sides it is 0.42 wide, more than one cell, so it must catch a column of
    // centres. It also spans the full depth, leaving no way round.
    NavGrid grid = NavGrid::Bake(kArea, 0, settings, {Wall(0.13f, 0, 0.02f, 20)});
    std::vector<Vector3> corners;
    EXPECT_FALSE(grid.FindPath({-3, 0, 0}, {3, 0, 0}, 1, corners));
    EXPECT_TRUE(corners.empty());
}

TEST(NavGridPath, AClosedRoomHasNoWayInOrOut) {
    NavGrid grid = NavGrid::Bake(
        kArea, 0, NavBakeSettings{},
        {Wall(5, 3, 6, 0.4f), Wall(5, 7, 6, 0.4f), Wall(2, 5, 0.4f, 4.4f), Wall(8, 5, 0.4f, 4.4f)});
    std::vector<Vector3> corners;
    EXPECT_FALSE(grid.FindPath({-5, 0, 0}, {5, 0, 5}, 2, corners));
    EXPECT_TRUE(corners.empty());
    EXPECT_FALSE(grid.FindPath({5, 0, 5}, {-5, 0, 0}, 2, corners));
    EXPECT_TRUE(grid.FindPath({4, 0, 5}, {6, 0, 4.5f}, 2, corners)) << "inside the room is fine";
}

TEST(NavGridPath, EditedCellsChangeTheRegions) {
    NavGrid grid(0, 0, 10, 10, 1, 0);
    for (int z = 0; z < 10; ++z) grid.SetWalkable(5, z, false);
    std::vector<Vector3> corners;
    EXPECT_FALSE(grid.FindPath({1, 0, 1}, {8, 0, 1}, 0.1f, corners));
    // Opens a single gap at the end of the blocked column after a search has already failed, so
    // whatever the grid worked out for that search has to follow the edit.
    grid.SetWalkable(5, 9, true);
    ASSERT_TRUE(grid.FindPath({1, 0, 1}, {8, 0, 1}, 0.1f, corners));
    for (std::size_t i = 1; i < corners.size(); ++i)
        EXPECT_TRUE(grid.LineWalkable(corners[i - 1], corners[i]));
}

TEST(NavGridLine, PassingExactlyThroughACornerNeedsBothSideCells) {
    NavGrid grid(0, 0, 4, 4, 1, 0);
    grid.SetWalkable(2, 1, false);
    // The diagonal from (0.5, 0.5) to (3.5, 3.5) crosses the corner between cells (1,1), (2,1),
    // (1,2) and (2,2); (2,1) is blocked.
    EXPECT_FALSE(grid.LineWalkable({0.5f, 0, 0.5f}, {3.5f, 0, 3.5f}));
    grid.SetWalkable(2, 1, true);
    EXPECT_TRUE(grid.LineWalkable({0.5f, 0, 0.5f}, {3.5f, 0, 3.5f}));
    // Cell (3,1) touches no point of the diagonal, so blocking it changes nothing there. The line
    // below runs along row 1 as far as x = 3.9 and does enter it.
    grid.SetWalkable(3, 1, false);
    EXPECT_TRUE(grid.LineWalkable({0.5f, 0, 0.5f}, {3.5f, 0, 3.5f}));
    EXPECT_FALSE(grid.LineWalkable({0.5f, 0, 1.5f}, {3.9f, 0, 1.6f}));
}

}  // namespace
