/*
 * Checks that a layer mask decides which colliders a ray can hit, by sending the same ray past
 * three boxes with different masks and lengths.
 */
#include "engine/object/layer_mask.h"
#include "physics_fixture.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

TEST_F(PhysicsTest, ARayCastByLayerNameSeesOnlyThoseLayers) {
    // Along +x: a crate at 2, a wall at 4, a second wall at 6.
    Box("crate", {2, 0, 0}, {1, 1, 1});
    Box("wall", {4, 0, 0}, {1, 1, 1})->gameObject().SetLayer(LayerMask::NameToLayer("Wall"));
    Box("far wall", {6, 0, 0}, {1, 1, 1})->gameObject().SetLayer(LayerMask::NameToLayer("Wall"));
    const int walls = LayerMask::GetMask("Wall");

    auto hit = Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10, walls);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().name(), "wall");
    // The wall is 1 wide around x = 4, so its near face is at 3.5. The crate's face at 1.5 comes
    // first but is passed over, as its layer is not in the mask.
    EXPECT_NEAR(hit->distance, 3.5f, 1e-5f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 3, walls)) << "2 units: no wall yet";
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10)->gameObject().name(), "crate");
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10, LayerMask::GetMask("Water")));
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 10, walls).size(), 2u);
}

}  // namespace
