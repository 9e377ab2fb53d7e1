/*
 * Checks ray, overlap and capsule-movement queries against small scenes, and how long debug lines
 * live. A scene is built through the shared physics fixture, queried at once, and the collider
 * names, distances or final positions are compared with values worked out from the placement. The
 * queries need no world step in between; stepping matters just for the debug lines, whose time
 * runs out in it. One helper puts unit boxes on the x axis for rays, and the movement tests share
 * a floor, a wall and a capsule.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/debug.h"
#include "physics_fixture.h"
#include "support/test_environment.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

// Boxes of size 1 centred on the x axis: the face a ray from the origin meets is at x - 0.5.
class Rays : public PhysicsTest {
protected:
    // The collider is returned so that a test can later switch off either the collider or its
    // object.
    BoxCollider* Wall(const std::string& name, float x, int layer = 0, bool trigger = false) {
        BoxCollider* box = Box(name, {x, 0, 0}, {1, 1, 1}, trigger);
        box->gameObject().SetLayer(layer);
        return box;
    }
    // Turns a miss into the name "none", so a single string comparison checks both whether the ray
    // hit and what it hit. No collider in these tests may carry that name.
    static std::string NameOf(const std::optional<RaycastHit>& hit) {
        return hit ? hit->collider->name() : std::string("none");
    }
};

TEST_F(Rays, FirstHitIsTheNearestWhateverTheCreationOrder) {
    Wall("far", 9.5f);
    Wall("near", 3.5f);
    Wall("middle", 6.5f);
    // The direction has length 2, yet the expected distance is 3.5 - 0.5 = 3 world units. Counted
    // in multiples of the direction it would come out as 1.5.
    auto hit = Physics::Raycast({0, 0, 0}, {2, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "near");
    EXPECT_FLOAT_EQ(hit->distance, 3.0f);
    EXPECT_EQ(hit->point, (Vector3{3, 0, 0}));
    EXPECT_EQ(hit->normal, (Vector3{-1, 0, 0}));
    EXPECT_EQ(&hit->gameObject(), &hit->collider->gameObject());

    // The walls were made in the order far, near, middle, so the expected list also proves that
    // the hits are sorted by distance.
    auto all = Physics::RaycastAll({0, 0, 0}, {1, 0, 0});
    std::vector<std::string> names;
    for (auto& h : all) names.push_back(h.collider->name());
    EXPECT_EQ(names, (std::vector<std::string>{"near", "middle", "far"}));
}

TEST_F(Rays, MaximumDistanceIsInclusiveAndNothingBehindTheOriginCounts) {
    Wall("wall", 5.5f);
    // Its nearer face is 2.5 from the origin against 5 for the wall, so it would win if the line
    // were followed backwards.
    Wall("behind", -3);
    // The face is at 5.5 - 0.5 = 5: a reach of 5.0 just gets there, 4.99 does not.
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 5.0f)), "wall");
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 4.99f)), "none");
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "none");
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 0})), "none") << "no direction, no ray";
}

TEST_F(Rays, TheCastersOwnCollidersAreSkippedThroughTheIgnoredObject) {
    // The caster's body contains the origin; its held shield sits in front of it.
    GameObject* caster = Object("caster", {0, 0, 0});
    caster->AddComponent<CapsuleCollider>();
    GameObject* shield = Object("shield", {1, 0, 0}, &caster->transform());
    // The plate spans x = 0.9 to 1.1, clear of the capsule and well before the target's face at 5.
    shield->AddComponent<BoxCollider>()->size = {0.2f, 1, 1};
    Wall("target", 5.5f);
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {1, 0, 0})), "shield")
        << "a ray from inside the body does not hit the body";
    // Naming the caster also skips the shield, because the shield is its child; the ray then goes
    // on to the target.
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {1, 0, 0}, Physics::Infinity,
                                      Physics::DefaultRaycastLayers,
                                      QueryTriggerInteraction::UseGlobal, caster)),
              "target");
}

TEST_F(Rays, LayerMasksSelectByBitAndTheDefaultSkipsIgnoreRaycast) {
    Wall("onEight", 2.5f, 8);
    Wall("ignored", 4.5f, Physics::IgnoreRaycastLayer);
    Wall("plain", 6.5f, 0);
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {1, 0, 0})), "onEight");
    // With bit 8 cleared, the default mask still leaves out the second wall, so the ray passes two
    // walls to reach the third.
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100,
                                      Physics::DefaultRaycastLayers & ~(1 << 8))),
              "plain");
    // AllLayers does contain the ignored layer, so here the second wall stops the ray.
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100, Physics::AllLayers & ~(1 << 8))),
              "ignored");
    // The argument is a set of bits, not a layer number: layer 8 is selected by 1 << 8 = 256.
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100, 1 << 8)), "onEight");
}

struct TriggerCase {
    const char* name;
    bool globalHitsTriggers;
    // UseGlobal defers to the world setting; Collide and Ignore overrule it. The cases pair each
    // of those two with the opposite setting to show that.
    QueryTriggerInteraction query;
    const char* expected;
};

class RayTriggers : public Rays, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(RayTriggers, TheQueryOrTheGlobalSettingDecides) {
    const TriggerCase& c = GetParam();
    Wall("trigger", 2.5f, 0, true);
    Wall("solid", 5.5f);
    // Must be set before the ray is cast. The trigger's face is at x = 2 and the solid one's at 5,
    // so the name found tells whether triggers counted.
    Physics::settings().queriesHitTriggers = c.globalHitsTriggers;
    EXPECT_EQ(
        NameOf(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100, Physics::DefaultRaycastLayers, c.query)),
        c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, RayTriggers,
    ::testing::Values(
        TriggerCase{"DefaultHits", true, QueryTriggerInteraction::UseGlobal, "trigger"},
        TriggerCase{"GlobalOff", false, QueryTriggerInteraction::UseGlobal, "solid"},
        TriggerCase{"QueryCollides", false, QueryTriggerInteraction::Collide, "trigger"},
        TriggerCase{"QueryIgnores", true, QueryTriggerInteraction::Ignore, "solid"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rays, InactiveObjectsAndDisabledCollidersAreNotHit) {
    BoxCollider* near = Wall("near", 2.5f);
    Wall("far", 6.5f);
    near->gameObject().SetActive(false);
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {1, 0, 0})), "far");
    // Reactivated before the collider is disabled, so that each switch is seen to hide the box on
    // its own.
    near->gameObject().SetActive(true);
    near->SetEnabled(false);
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {1, 0, 0})), "far");
    near->SetEnabled(true);
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {1, 0, 0})), "near");
}

TEST_F(Rays, ShapesFollowTheTransformNowIncludingParentRotationAndScale) {
    GameObject* parent = Object("parent", {10, 0, 0});
    parent->transform().localScale = {2, 2, 2};
    parent->transform().SetEulerAngles({0, 90, 0});
    // Local +z of the parent is world +x; the child box sits 1 local unit further on.
    GameObject* child = Object("child", {0, 0, 0}, &parent->transform());
    child->transform().localPosition = {0, 0, 1};
    child->AddComponent<BoxCollider>()->center = {0, 0, 0.5f};
    // Box centre at x = 10 + 2 * 1.5 = 13, half size 1.
    auto hit = Physics::Raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 12.0f, 1e-4f);
    // Moves the box through its parent by 10 along x, so the face goes from 12 to 22.
    parent->transform().SetPosition({20, 0, 0});
    hit = Physics::Raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 22.0f, 1e-4f) << "queries see the move without a physics step";
}

TEST_F(PhysicsTest, OverlapSphereFindsWhatItPenetratesInCreationOrder) {
    Sphere("b", {1.5f, 0, 0}, 0.6f);
    Sphere("touching", {-2, 0, 0}, 1.0f);
    Box("a", {0, 1.2f, 0}, {1, 1, 1}, true);
    Sphere("far", {5, 0, 0}, 1);
    std::vector<std::string> names;
    // Radii 1 + 0.6 exceed the distance 1.5, so "b" counts; "touching" is exactly 1 + 1 = 2 away
    // and does not. The box bottom at y = 0.7 is nearer than "b" at x = 0.9, yet it comes second,
    // so the order is not by distance.
    for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 1)) names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"b", "a"}));
    names.clear();
    for (Collider* c :
         Physics::OverlapSphere({0, 0, 0}, 1, Physics::AllLayers, QueryTriggerInteraction::Ignore))
        names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"b"}));
}

// ---- move and slide
// ------------------------------------------------------------------------------

class Sliding : public PhysicsTest {
protected:
    GameObject* walker = nullptr;
    CapsuleCollider* body = nullptr;
    void SetUp() override {
        Box("floor", {0, -0.5f, 0}, {40, 1, 40});
        Box("wall", {3, 1, 0}, {1, 2, 20});  // its face towards the walker is at x = 2.5
        walker = Object("walker", {0, 1, 0});
        body = walker->AddComponent<CapsuleCollider>();  // radius 0.5, height 2: feet on y = 0
    }
};

TEST_F(Sliding, StopsAtAWallAndSlidesAlongIt) {
    // The wall face at 2.5 less the radius 0.5 stops the centre at x = 2, although 5 was asked
    // for.
    Vector3 moved = Physics::MoveAndSlide(walker->transform(), *body, {5, 0, 0});
    EXPECT_NEAR(walker->transform().position().x, 2.0f, 2e-3f);
    // Together with the tolerance above, this allows a small gap before the wall but no
    // penetration.
    EXPECT_LE(walker->transform().position().x, 2.0f);
    // The result is the distance really covered, not the one requested; the walker started at x =
    // 0.
    EXPECT_NEAR(moved.x, walker->transform().position().x, 1e-6f);
    EXPECT_FLOAT_EQ(walker->transform().position().y, 1.0f)
        << "the floor it stands on does not stop it";

    walker->transform().SetPosition({0, 1, 0});
    // Contact comes halfway, at x = 2 and z = 1.5. The rest of the x part is lost and the
    // remaining 1.5 along z still runs, which gives z = 3.
    Physics::MoveAndSlide(walker->transform(), *body, {4, 0, 3});
    Vector3 p = walker->transform().position();
    EXPECT_NEAR(p.x, 2.0f, 2e-3f);
    EXPECT_NEAR(p.z, 3.0f, 1e-2f) << "the part of the move along the wall is kept";
}

TEST_F(Sliding, TriggersOwnCollidersAndWallsAlreadyEnteredDoNotBlock) {
    Box("zone", {1.5f, 1, 0}, {0.5f, 2, 4}, true);
    Object("held", {1.2f, 1, 0}, &walker->transform())->AddComponent<BoxCollider>();
    // The capsule ends with its side at 1.5 + 0.5 = 2, short of the wall, so only the zone or the
    // held box could have stopped it.
    Physics::MoveAndSlide(walker->transform(), *body, {1.5f, 0, 0});
    EXPECT_FLOAT_EQ(walker->transform().position().x, 1.5f);

    walker->transform().SetPosition({2.8f, 1, 0});  // inside the wall
    Physics::MoveAndSlide(walker->transform(), *body, {-1, 0, 0});
    EXPECT_FLOAT_EQ(walker->transform().position().x, 1.8f) << "it may walk out";
}

TEST_F(Sliding, AThinWallIsNotTunnelledThroughByALongMove) {
    // Its near face is at -2 + 0.005 = -1.995, so the centre stops at -1.495. Checking just the
    // end of a 30 unit move would miss a pane 0.01 thick.
    Box("pane", {-2, 1, 0}, {0.01f, 2, 20});
    Physics::MoveAndSlide(walker->transform(), *body, {-30, 0, 0});
    EXPECT_NEAR(walker->transform().position().x, -1.495f, 2e-3f);
}

// ---- debug lines
// ---------------------------------------------------------------------------------

TEST(DebugLines, RecordedOnlyWhenEnabledAndKeptForTheirDuration) {
    testsupport::TestEnvironment env;
    World world;
    Debug::DrawLine({0, 0, 0}, {1, 0, 0}, Color::red());
    EXPECT_TRUE(Debug::Lines().empty()) << "off by default";
    Debug::SetEnabled(true);
    Debug::DrawLine({0, 0, 0}, {1, 0, 0}, Color::red());
    Debug::DrawRay({0, 0, 0}, {0, 2, 0}, Color::green(), 0.25f);
    auto lines = Debug::Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].end, (Vector3{0, 2, 0}));
    EXPECT_EQ(lines[1].color, Color::green());
    // The line without a duration goes now, while the other has 0.25 - 0.125 = 0.125 s left and
    // goes in the second step. Both numbers are exact in binary, so no rounding blurs the limit.
    world.Step(0.125);  // the frame they were drawn in
    EXPECT_EQ(Debug::Lines().size(), 1u) << "a line without a duration lasts its own frame";
    world.Step(0.125);
    EXPECT_TRUE(Debug::Lines().empty()) << "0.25 s have passed";
}

}  // namespace
