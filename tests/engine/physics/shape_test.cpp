/*
 * Checks the bare shape functions for overlap, ray entry and penetration on shapes built directly
 * in world space, with no scene objects. Tables of named cases hold results worked out by hand,
 * and each table feeds one parameterised test. The closed-form distance between a capsule's
 * segment and a box is also compared with dense sampling on random shapes. Two rules recur: shapes
 * that merely touch do not overlap, and a ray that starts inside a shape does not hit it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "engine/physics/shape.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

struct OverlapCase {
    const char* name;
    WorldShape a, b;
    bool overlap;
};

// A turn about the vertical axis. At 45 degrees, a unit cube's corner edges reach 0.5 * sqrt(2) =
// 0.707 along x and z.
Quaternion Yaw(float degrees) {
    return Quaternion::Euler(0, degrees, 0);
}

class ShapeOverlap : public testsupport::EnvironmentTestWithParam<OverlapCase> {};

// Each pair is tested in both orders, so the answer cannot depend on which shape is passed first.
TEST_P(ShapeOverlap, MatchesTheGeometryBothWays) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(shapes::Overlap(c.a, c.b), c.overlap);
    EXPECT_EQ(shapes::Overlap(c.b, c.a), c.overlap);
}

// Boxes are given by half extents, so this describes a cube with sides of 1.
const Vector3 kUnitHalf{0.5f, 0.5f, 0.5f};

INSTANTIATE_TEST_SUITE_P(
    Pairs, ShapeOverlap,
    ::testing::Values(
        OverlapCase{"SpheresTouching", WorldShape::Sphere({0, 0, 0}, 1),
                    WorldShape::Sphere({2, 0, 0}, 1), false},
        OverlapCase{"SpheresOverlapping", WorldShape::Sphere({0, 0, 0}, 1),
                    WorldShape::Sphere({1.99f, 0, 0}, 1), true},
        OverlapCase{"SphereBesideCapsuleSide", WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
                    WorldShape::Sphere({0.9f, 0.8f, 0}, 0.5f), true},
        OverlapCase{"SphereAboveCapsuleCap", WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
                    WorldShape::Sphere({0.6f, 1.6f, 0}, 0.3f), false},
        OverlapCase{"CrossedCapsules", WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.2f),
                    WorldShape::Capsule({0, 0.3f, -2}, {0, 0.3f, 2}, 0.2f), true},
        OverlapCase{"ParallelCapsulesApart", WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.2f),
                    WorldShape::Capsule({-2, 0.41f, 0}, {2, 0.41f, 0}, 0.2f), false},
        // The sphere's box overlaps the cube's box near the corner, the sphere does not.
        OverlapCase{"SphereOffACubeCorner",
                    WorldShape::Box({0, 0, 0}, Quaternion::identity(), kUnitHalf),
                    WorldShape::Sphere({1.1f, 1.1f, 0}, 0.8f), false},
        OverlapCase{"SphereOnACubeFace",
                    WorldShape::Box({0, 0, 0}, Quaternion::identity(), kUnitHalf),
                    WorldShape::Sphere({1.2f, 0.4f, 0}, 0.75f), true},
        OverlapCase{"CapsuleThroughABox",
                    WorldShape::Box({0, 0, 0}, Quaternion::identity(), kUnitHalf),
                    WorldShape::Capsule({-3, 0, 0}, {3, 0, 0}, 0.01f), true},
        OverlapCase{"CapsulePassingAboveABox",
                    WorldShape::Box({0, 0, 0}, Quaternion::identity(), kUnitHalf),
                    WorldShape::Capsule({-3, 0.8f, 0}, {3, 0.8f, 0}, 0.25f), false},
        OverlapCase{"CapsuleOverATurnedBoxCorner", WorldShape::Box({0, 0, 0}, Yaw(45), kUnitHalf),
                    WorldShape::Capsule({0.68f, -2, 0}, {0.68f, 2, 0}, 0.05f), true},
        OverlapCase{"BoxesFaceToFace",
                    WorldShape::Box({0, 0, 0}, Quaternion::identity(), kUnitHalf),
                    WorldShape::Box({0.99f, 0, 0}, Quaternion::identity(), kUnitHalf), true},
        OverlapCase{"BoxesTouching", WorldShape::Box({0, 0, 0}, Quaternion::identity(), kUnitHalf),
                    WorldShape::Box({1, 0, 0}, Quaternion::identity(), kUnitHalf), false},
        // Two turned boxes whose corners face each other: their axis boxes overlap, they do not.
        OverlapCase{"TurnedBoxesCornerToCorner", WorldShape::Box({0, 0, 0}, Yaw(45), kUnitHalf),
                    WorldShape::Box({1.0f, 0, 1.0f}, Yaw(10), kUnitHalf), false},
        OverlapCase{"TurnedBoxIntoAFace",
                    WorldShape::Box({0, 0, 0}, Quaternion::identity(), kUnitHalf),
                    WorldShape::Box({1.15f, 0, 0}, Yaw(45), kUnitHalf), true}),
    [](const auto& info) { return std::string(info.param.name); });

// The segment-to-box distance is solved in closed form; compare it with dense sampling on many
// seeded random capsules and turned boxes.
TEST(ShapeOverlapProperty, CapsuleAgainstTurnedBoxAgreesWithSampling) {
    // The fixed seed makes a failing trial number repeatable with the same standard library; the
    // distributions may yield other values with another one.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> pos(-2, 2), ext(0.1f, 1.2f), ang(0, 360),
        rad(0.05f, 0.8f);
    int checked = 0;
    for (int trial = 0; trial < 1500; ++trial) {
        // The centre is scaled down to within 0.6 of the origin on each axis, while the segment
        // ends range up to 2, so that hits and misses both occur.
        WorldShape box = WorldShape::Box({pos(rng) * 0.3f, pos(rng) * 0.3f, pos(rng) * 0.3f},
                                         Quaternion::Euler(ang(rng), ang(rng), ang(rng)),
                                         {ext(rng), ext(rng), ext(rng)});
        Vector3 a{pos(rng), pos(rng), pos(rng)}, b{pos(rng), pos(rng), pos(rng)};
        float r = rad(rng);
        const int samples = 2000;
        float sampled = std::numeric_limits<float>::infinity();
        // Runs up to and including the last index, so both ends of the segment are sampled: 2001
        // points in all.
        for (int i = 0; i <= samples; ++i) {
            // The cast matters: integer division would give 0 for every index below the last.
            Vector3 p = a + (b - a) * (static_cast<float>(i) / samples);
            sampled = std::min(sampled, (shapes::ClosestPoint(box, p) - p).magnitude());
        }
        // Between two samples the true distance can be lower by at most half their spacing.
        float slack = (b - a).magnitude() / samples + 1e-4f;
        bool overlap = shapes::Overlap(WorldShape::Capsule(a, b, r), box);
        // A sampled point lies on the segment, so its distance is never below the true minimum. If
        // it is already under the radius, the shapes surely overlap; the 1e-4 absorbs rounding.
        if (sampled < r - 1e-4f) {
            EXPECT_TRUE(overlap) << "trial " << trial;
            ++checked;
        } else if (sampled - slack > r) {
            // Even the lowest distance possible between two samples is still above the radius, so
            // a reported overlap would be wrong.
            EXPECT_FALSE(overlap) << "trial " << trial;
            ++checked;
        }
    }
    // Trials too close to call are left out above. This allows at most 49 of the 1500 to go
    // unchecked, so the test cannot pass by skipping.
    EXPECT_GT(checked, 1450);
}

struct RayCase {
    const char* name;
    WorldShape shape;
    // The direction may have any length here; the test normalises it before casting.
    Vector3 origin, direction;
    float distance;  // < 0: no hit
    // Not looked at when a miss is expected, so those cases leave it empty.
    Vector3 normal;
};

class ShapeRay : public testsupport::EnvironmentTestWithParam<RayCase> {};

TEST_P(ShapeRay, EntersAtTheExpectedPointWithTheOutwardNormal) {
    const RayCase& c = GetParam();
    auto hit = shapes::Raycast(c.shape, c.origin, c.direction.normalized(), 100);
    // A miss ends the test here, as there is no hit whose fields could be read.
    if (c.distance < 0) {
        EXPECT_FALSE(hit);
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    // Derived from the distance, so the cases need not state the point and the two results are
    // checked against each other.
    Vector3 expectedPoint = c.origin + c.direction.normalized() * c.distance;
    EXPECT_NEAR((hit->point - expectedPoint).magnitude(), 0, 1e-4f);
    EXPECT_NEAR((hit->normal - c.normal).magnitude(), 0, 1e-4f);
}

// Distances follow from the placement. The capsule seen from above ends at y = 1 + 0.5 = 1.5,
// which is 3.5 below the start at 5. The turned box has its edge at 5 - 0.707 = 4.293 for z = 0;
// its faces slope at 45 degrees, so at z = 0.1 the ray enters 0.1 later, at 4.393, and meets one
// face rather than the edge.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRay,
    ::testing::Values(
        RayCase{
            "SphereFront", WorldShape::Sphere({5, 0, 0}, 1), {0, 0, 0}, {1, 0, 0}, 4, {-1, 0, 0}},
        RayCase{"SphereMissed", WorldShape::Sphere({5, 1.01f, 0}, 1), {0, 0, 0}, {1, 0, 0}, -1, {}},
        RayCase{"SphereBehind", WorldShape::Sphere({-5, 0, 0}, 1), {0, 0, 0}, {1, 0, 0}, -1, {}},
        RayCase{"InsideSphere", WorldShape::Sphere({0, 0, 0}, 1), {0.2f, 0, 0}, {1, 0, 0}, -1, {}},
        RayCase{"CapsuleSide",
                WorldShape::Capsule({5, -1, 0}, {5, 1, 0}, 0.5f),
                {0, 0.5f, 0},
                {1, 0, 0},
                4.5f,
                {-1, 0, 0}},
        RayCase{"CapsuleCapFromAbove",
                WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
                {0, 5, 0},
                {0, -1, 0},
                3.5f,
                {0, 1, 0}},
        RayCase{"CapsuleAlongAxisFromBelow",
                WorldShape::Capsule({0, 2, 0}, {0, 4, 0}, 0.5f),
                {0, -1, 0},
                {0, 1, 0},
                2.5f,
                {0, -1, 0}},
        RayCase{"BoxFace",
                WorldShape::Box({5.5f, 0, 0}, Quaternion::identity(), kUnitHalf),
                {0, 0, 0},
                {1, 0, 0},
                5,
                {-1, 0, 0}},
        RayCase{"BoxTopFace",
                WorldShape::Box({0, 0, 0}, Quaternion::identity(), {2, 0.5f, 2}),
                {1, 3, 1},
                {0, -1, 0},
                2.5f,
                {0, 1, 0}},
        // A box turned 45 degrees meets the ray with its edge at x = 5 - 0.5*sqrt(2).
        RayCase{"TurnedBoxEdge",
                WorldShape::Box({5, 0, 0}, Yaw(45), kUnitHalf),
                {0, 0, 0.1f},
                {1, 0, 0},
                5 - 0.70710678f + 0.1f,
                {-0.70710678f, 0, 0.70710678f}},
        RayCase{"InsideBox",
                WorldShape::Box({0, 0, 0}, Quaternion::identity(), kUnitHalf),
                {0, 0, 0},
                {1, 0, 0},
                -1,
                {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeRayReach, AHitAtExactlyTheMaximumCountsAndJustBeyondDoesNot) {
    // The face is at 5.5 - 0.5 = 5, and these values are exact in floating point, so the limit is
    // tested without rounding.
    WorldShape box = WorldShape::Box({5.5f, 0, 0}, Quaternion::identity(), kUnitHalf);
    EXPECT_TRUE(shapes::Raycast(box, {0, 0, 0}, {1, 0, 0}, 5.0f));
    EXPECT_FALSE(shapes::Raycast(box, {0, 0, 0}, {1, 0, 0}, 4.99f));
}

TEST(ShapePenetration, PointsOutOfTheObstacle) {
    // Filled by each call below. The normal points from the second shape towards the first, which
    // is the way to push the first one out.
    Vector3 n;
    float depth = 0;
    // Spans x from -0.5 to 0.5, y from 0 to 2 and z from -5 to 5.
    WorldShape wall = WorldShape::Box({0, 1, 0}, Quaternion::identity(), {0.5f, 1, 5});
    ASSERT_TRUE(shapes::Penetration(WorldShape::Capsule({0.8f, 0.5f, 0}, {0.8f, 1.5f, 0}, 0.5f),
                                    wall, n, depth));
    EXPECT_NEAR((n - Vector3{1, 0, 0}).magnitude(), 0, 1e-5f);
    // The capsule's axis is 0.8 - 0.5 = 0.3 from the face, so a radius of 0.5 reaches 0.2 into the
    // wall.
    EXPECT_NEAR(depth, 0.2f, 1e-5f);
    ASSERT_TRUE(shapes::Penetration(WorldShape::Sphere({0, 0, 1}, 0.5f),
                                    WorldShape::Sphere({0, 0, 0}, 0.6f), n, depth));
    EXPECT_NEAR((n - Vector3{0, 0, 1}).magnitude(), 0, 1e-5f);
    // The radii add up to 1.1 and the centres are 1 apart, which leaves 0.1.
    EXPECT_NEAR(depth, 0.1f, 1e-5f);
    // Centre inside the box: out through the nearest face.
    ASSERT_TRUE(shapes::Penetration(WorldShape::Sphere({0.3f, 1, 4.9f}, 0.1f), wall, n, depth));
    // From the centre it is 0.1 to the face at z = 5, 0.2 to the one at x = 0.5 and 1 to the top
    // or bottom, so the way out is along z.
    EXPECT_NEAR((n - Vector3{0, 0, 1}).magnitude(), 0, 1e-5f);
}

}  // namespace
