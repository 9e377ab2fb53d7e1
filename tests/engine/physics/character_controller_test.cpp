#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/character_fixture.h"
#include "engine/physics/physics.h"

using namespace engine;
using charactertest::CharacterControllerTest;

namespace {

TEST_F(CharacterControllerTest, StopsAtSolidsAndSlidesAlongThem) {
    struct Case {
        Vector3 motion;
        Vector3 want;
    };
    const Case cases[] = {
        {{0.5f, 0, 0}, {0.5f, 0, 0}},  // free
        {{3, 0, 0}, {1.0f, 0, 0}},     // head on: stops with its side on the face
        {{3, 0, 2}, {1.0f, 0, 2}},     // slanting: the part along the wall is kept
        {{-1, 0, -1}, {-1, 0, -1}},    // away from the wall
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.motion.x << "," << c.motion.z);
        character->transform().SetPosition({});
        body->Move(c.motion);
        EXPECT_NEAR(At().x, c.want.x, 0.01f);
        EXPECT_NEAR(At().z, c.want.z, 0.01f);
        EXPECT_NEAR(At().y, 0, 1e-4f);
    }
}

TEST_F(CharacterControllerTest, TriggersAndItsOwnCollidersDoNotBlock) {
    wall->isTrigger = true;
    GameObject* own = world.CreateObject("OwnSensor", &character->transform());
    own->AddComponentWith<SphereCollider>([](SphereCollider& s) { s.radius = 0.4f; });
    own->transform().localPosition = {0.6f, 1, 0};
    body->Move({4, 0, 0});
    EXPECT_NEAR(At().x, 4, 1e-4f);
}

TEST_F(CharacterControllerTest, SwitchedOffItDoesNotMove) {
    body->SetEnabled(false);
    EXPECT_EQ(body->Move({1, 0, 0}), Vector3::zero());
    EXPECT_EQ(At(), Vector3::zero());
    body->SetEnabled(true);
    character->SetActive(false);
    EXPECT_EQ(body->Move({1, 0, 0}), Vector3::zero());
    character->SetActive(true);
    body->Move({1, 0, 0});
    EXPECT_NEAR(At().x, 1, 1e-4f);
}

TEST_F(CharacterControllerTest, TheCapsuleFollowsCentreHeightAndScale) {
    character->transform().SetPosition({1, 0, 2});
    character->transform().localScale = {2, 1, 2};
    body->center = {0, 2, 0};
    body->height = 4;
    WorldShape s = body->worldShape();
    EXPECT_NEAR(s.radius, 1, 1e-5f);
    // Height 4 less the two caps of radius 1 leaves a segment of 2 about the centre.
    EXPECT_NEAR(Vector3::Distance(s.a, {1, 3, 2}), 0, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(s.b, {1, 1, 2}), 0, 1e-5f);
    // Shorter than its width: a sphere at the centre.
    body->height = 1;
    s = body->worldShape();
    EXPECT_NEAR(Vector3::Distance(s.a, {1, 2, 2}), 0, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(s.b, {1, 2, 2}), 0, 1e-5f);
}

}  // namespace
