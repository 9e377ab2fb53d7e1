/*
 * Checks where a crew stands when a hunt starts. Six players must get exact, ordered places, while
 * larger crews only have to keep off walls and table and share no spot. The two helpers judge one
 * place each, and sets gather the spots and rooms a crew uses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "games/hub_hunt/scenes/hunt_ship.h"

namespace {

using engine::Vector3;

// The rooms' floors: x in three columns split by walls at -6 and 6, z in two rows split by the
// wall at 0, inside the hull at 18 x 11.
bool OnARoomFloorOffTheWalls(const Vector3& p, float margin) {
    const float ax = std::fabs(p.x), az = std::fabs(p.z);
    if (ax > 18 - margin || az > 11 - margin || az < margin) return false;
    // Folding x to its absolute value lets one test serve both column walls: with margin 0.9, x =
    // -5.5 is 0.5 from the wall and fails, while x = 4.5 passes.
    return std::fabs(ax - 6) >= margin;
}

bool OnTheTable(const Vector3& p) {
    return std::fabs(p.x) < 1.6f && std::fabs(p.z - 6) < 1.6f;
}

TEST(HuntShip, TheUsualCrewStartsInTwoLinesAndBigCrewsSpreadOverEveryRoom) {
    const auto six = hub_hunt::hunt_ship::CrewStartPlaces(6);
    const std::vector<Vector3> lines = {{-3, 0, 3.2f},   {-1.5f, 0, 3.2f}, {0, 0, 3.2f},
                                        {1.5f, 0, 3.2f}, {3, 0, 3.2f},     {-3, 0, -3.4f}};
    ASSERT_EQ(six.size(), lines.size());
    for (std::size_t i = 0; i < six.size(); ++i) EXPECT_EQ(six[i], lines[i]) << i;

    for (int crew : {11, 60, 600}) {
        const auto places = hub_hunt::hunt_ship::CrewStartPlaces(crew);
        ASSERT_EQ(places.size(), static_cast<std::size_t>(crew));
        std::set<std::pair<float, float>> distinct;
        std::set<std::pair<int, int>> rooms;
        for (const Vector3& p : places) {
            EXPECT_TRUE(OnARoomFloorOffTheWalls(p, 0.9f)) << crew << ": " << p.x << ", " << p.z;
            EXPECT_FALSE(OnTheTable(p)) << crew << ": " << p.x << ", " << p.z;
            distinct.insert({p.x, p.z});
            // Column and row number the room, so (-10, 3) becomes {0, 1} and the set can hold at
            // most six pairs.
            rooms.insert({p.x < -6 ? 0 : p.x < 6 ? 1 : 2, p.z < 0 ? 0 : 1});
        }
        EXPECT_EQ(distinct.size(), places.size()) << crew << ": nobody shares a spot";
        // The crew of 11 skips this check; 60 and 600 must fill all six rooms.
        if (crew >= 16) {
            EXPECT_EQ(rooms.size(), 6u) << crew;
        }
    }
}

}  // namespace
