/*
 * Lets agents walk over a floor with a wall in the middle and compares where they are with where
 * speed and time should put them. The fixture builds the solids and a surface, a test adds agents
 * and sets destinations, and stepping the world then moves them along their paths. Frames last
 * 0.02 s, so an agent at the usual speed of 2 covers 0.04 per frame. A last test has no surface
 * and expects straight walks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/physics.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

// Leaves out the height, so only the distance along the floor counts.
float Horizontal(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A 20 x 20 floor slab with its top at y = 0 and a wall |x| < 0.5, |z| < 3 in the middle.
class Agents : public testsupport::EnvironmentTest {
protected:
    World world;
    NavMeshSurface* surface = nullptr;

    void SetUp() override {
        Solid("floor", {0, -0.5f, 0}, {20, 1, 20});
        Solid("wall", {0, 1, 0}, {1, 2, 6});
        surface = world.CreateObject("navigation")->AddComponent<NavMeshSurface>();
    }
    // The position is the centre of the box and the size its full extent: the floor at y = -0.5
    // with height 1 has its top at 0.
    GameObject* Solid(const std::string& name, const Vector3& at, const Vector3& size) {
        GameObject* go = world.CreateObject(name);
        go->transform().SetPosition(at);
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }
    NavMeshAgent* Agent(const Vector3& at, float speed = 2) {
        GameObject* go = world.CreateObject("agent");
        go->transform().SetPosition(at);
        return go->AddComponentWith<NavMeshAgent>([speed](NavMeshAgent& a) { a.speed = speed; });
    }
    // The bounds are strict, so a point on the wall's face counts as outside.
    static bool InsideWall(const Vector3& p) { return std::fabs(p.x) < 0.5f && std::fabs(p.z) < 3; }
};

TEST_F(Agents, WalksAroundTheWallAtItsSpeedAndRestsExactlyOnTheDestination) {
    NavMeshAgent* agent = Agent({-4, 0, 0});
    // Off the centre line on purpose: the way round the +z end is then the shorter one, with no
    // tie between the two.
    const Vector3 goal{4, 0, 0.5f};
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    const float length = agent->remainingDistance();
    EXPECT_GT(length, 10.0f) << "the way round is longer than the 8 straight across";

    int frames = 0;
    float closestToWall = 100;
    // The frame limit ends the loop if the agent never arrives; the checks below then fail.
    while (frames < 1000 && agent->remainingDistance() > 0) {
        world.Step(0.02);
        ++frames;
        Vector3 p = agent->transform().position();
        EXPECT_FALSE(InsideWall(p)) << "frame " << frames;
        // The larger of the two gaps is the distance to the wall beside a face, and at a corner no
        // more than the true distance, so the check below is never too lenient.
        closestToWall =
            std::min(closestToWall, std::max(std::fabs(p.x) - 0.5f, std::fabs(p.z) - 3));
    }
    Vector3 p = agent->transform().position();
    // Compared exactly: the last step must land on the goal, not merely near it.
    EXPECT_EQ(p.x, goal.x);
    EXPECT_EQ(p.z, goal.z);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_GE(closestToWall, 0.2f) << "keeps its radius from the wall";
    // Constant speed, no acceleration: the walk takes length / speed, to within one frame.
    EXPECT_NEAR(frames * 0.02, length / 2, 0.02 + 1e-6);
    world.RunFrames(5);
    EXPECT_EQ(agent->transform().position(), p) << "stays at rest";
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    EXPECT_FLOAT_EQ(agent->remainingDistance(), 0);
}

TEST_F(Agents, TurnsAtItsAngularSpeedToFaceWhereItWalks) {
    NavMeshAgent* agent = Agent({-8, 0, 6});  // faces +z; the goal lies along +x
    ASSERT_TRUE(agent->SetDestination({8, 0, 6}));
    world.RunFrames(12);  // 120 degrees per second: 28.8 degrees in 0.24 s
    EXPECT_NEAR(agent->transform().eulerAngles().y, 28.8f, 1e-3f);
    // One more second allows 120 degrees, more than the 61.2 still missing, so the agent now faces
    // +x and must not turn past it.
    world.RunFrames(50);
    Vector3 forward = agent->transform().forward();
    Vector3 walking = agent->velocity().normalized();
    EXPECT_NEAR((forward - Vector3{1, 0, 0}).magnitude(), 0, 1e-4f);
    EXPECT_NEAR((walking - forward).magnitude(), 0, 1e-4f);
    EXPECT_NEAR(agent->velocity().magnitude(), 2.0f, 1e-3f);

    // Round the wall the last leg points from the far corner to the goal.
    NavMeshAgent* other = Agent({-4, 0, 0}, 3);
    other->angularSpeed = 0;  // turns at once
    ASSERT_TRUE(other->SetDestination({4, 0, 0}));
    world.RunFrames(25);
    EXPECT_NEAR((other->transform().forward() - other->velocity().normalized()).magnitude(), 0,
                1e-4f);
}

TEST_F(Agents, AnUnreachableDestinationIsReportedAndTheAgentStands) {
    // A closed room around (6, 6).
    Solid("north", {6, 1, 8}, {5, 2, 0.4f});
    // The side walls reach from z = 3.8 to 8.2 and overlap the north and south ones, so no corner
    // leaves a gap.
    Solid("south", {6, 1, 4}, {5, 2, 0.4f});
    Solid("west", {3.5f, 1, 6}, {0.4f, 2, 4.4f});
    Solid("east", {8.5f, 1, 6}, {0.4f, 2, 4.4f});
    NavMeshAgent* agent = Agent({-4, 0, 0});
    // The goal is on the floor but cut off from the agent. The walls were added after the surface
    // and without a rebuild, so the test relies on their still being taken into the mesh.
    EXPECT_FALSE(agent->SetDestination({6, 0, 6}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathInvalid);
    NavMeshPath path;
    // The direct query must agree with the agent and leave no partial path behind.
    EXPECT_FALSE(NavMesh::CalculatePath({-4, 0, 0}, {6, 0, 6}, path));
    EXPECT_TRUE(path.corners.empty());
    world.RunFor(1);
    EXPECT_EQ(agent->transform().position(), (Vector3{-4, 0, 0}));
    EXPECT_FALSE(agent->SetDestination({6, 0, 6})) << "asking again gives the same answer";
    // The floor ends at x = 10, and no walkable point is near enough to stand in for this one.
    EXPECT_FALSE(agent->SetDestination({30, 0, 0})) << "off the floor";
}

struct SpeedCase {
    float speed;
    float timeScale;
    int frames;
};

class AgentSpeed : public Agents, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AgentSpeed, DistanceIsSpeedTimesScaledGameTime) {
    const SpeedCase& c = GetParam();
    NavMeshAgent* agent = Agent({-8, 0, 6}, c.speed);
    ASSERT_TRUE(agent->SetDestination({8, 0, 6}));
    world.time().timeScale = c.timeScale;
    world.RunFrames(c.frames);
    // For example, speed 6 at time scale 2 for 25 frames gives 6 * 2 * 0.02 * 25 = 6. That is the
    // longest case, well short of the 16 to the goal, so no agent arrives early.
    float expected = c.speed * c.timeScale * 0.02f * static_cast<float>(c.frames);
    EXPECT_NEAR(agent->transform().position().x + 8, expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, AgentSpeed,
                         ::testing::Values(SpeedCase{2, 1, 50}, SpeedCase{3.5f, 1, 50},
                                           SpeedCase{2, 0.5f, 100}, SpeedCase{2, 0, 100},
                                           SpeedCase{6, 2, 25}));

// Sets the same destination every fixed step, the way a walker component steers.
struct Steer : Component {
    Vector3 target;
    void FixedUpdate() override { GetComponent<NavMeshAgent>()->SetDestination(target); }
};

TEST_F(Agents, SettingTheSameDestinationEveryStepKeepsThePath) {
    // Both agents start on the same spot and must stay equal to the last bit, which also means
    // that they do not push each other aside.
    NavMeshAgent* once = Agent({-4, 0, 0});
    once->SetDestination({4, 0, 0});
    NavMeshAgent* steered = Agent({-4, 0, 0});
    steered->gameObject().AddComponentWith<Steer>([](Steer& s) { s.target = {4, 0, 0}; });
    // 200 frames cover 8 units of a way longer than 10, so the two are compared while walking, not
    // at rest.
    for (int i = 0; i < 200; ++i) {
        world.Step(0.02);
        ASSERT_EQ(once->transform().position(), steered->transform().position()) << "frame " << i;
    }
}

TEST_F(Agents, StoppingDistanceStopAndResetHoldTheAgent) {
    NavMeshAgent* agent = Agent({-8, 0, 6});
    agent->stoppingDistance = 1;
    agent->SetDestination({0, 0, 6});
    // Time enough for 12 units, so it is the stopping distance that ends the walk, 1 short of x =
    // 0.
    world.RunFor(6);
    EXPECT_NEAR(agent->transform().position().x, -1, 1e-4f);
    // The remaining distance is measured to the destination itself, not to the stopping point.
    EXPECT_NEAR(agent->remainingDistance(), 1, 1e-4f);

    agent->stoppingDistance = 0;
    // With the stopping distance gone there is 1 unit left to walk, so isStopped alone holds the
    // agent, and it keeps the path.
    agent->isStopped = true;
    world.RunFor(1);
    EXPECT_NEAR(agent->transform().position().x, -1, 1e-4f);
    EXPECT_TRUE(agent->hasPath());
    agent->isStopped = false;
    world.RunFor(0.2f);
    // Resumes on the kept path without a new destination: 0.2 s at speed 2 takes it from -1 to
    // -0.6.
    EXPECT_NEAR(agent->transform().position().x, -0.6f, 1e-4f);
    agent->ResetPath();
    world.RunFor(1);
    EXPECT_NEAR(agent->transform().position().x, -0.6f, 1e-4f);
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(Agents, ADisabledAgentRefusesAndStopsAndAWarpDropsThePath) {
    NavMeshAgent* agent = Agent({-8, 0, 6});
    agent->SetDestination({8, 0, 6});
    world.RunFor(0.5);
    agent->SetEnabled(false);
    Vector3 at = agent->transform().position();
    world.RunFor(0.5);
    EXPECT_EQ(agent->transform().position(), at);
    // A disabled agent refuses even a destination that it could reach before.
    EXPECT_FALSE(agent->SetDestination({8, 0, 6}));
    agent->SetEnabled(true);
    EXPECT_FALSE(agent->hasPath()) << "disabling dropped the path";

    // The target is 3 above the floor and is brought down to it; a warp that fails leaves the
    // agent where it was.
    ASSERT_TRUE(agent->Warp({-4, 3, -6}));
    EXPECT_EQ(agent->transform().position(), (Vector3{-4, 0, -6})) << "onto the floor";
    EXPECT_FALSE(agent->Warp({30, 0, 0})) << "far off the floor";
    EXPECT_EQ(agent->transform().position(), (Vector3{-4, 0, -6}));
}

TEST_F(Agents, MovedByHandItPlansAgainFromTheNewPlace) {
    NavMeshAgent* agent = Agent({-4, 0, 0});
    agent->SetDestination({4, 0, 0});
    world.RunFor(0.3);
    agent->transform().SetPosition({2, 0, -6});
    world.Step(0.02);
    // One step covers 0.04, so the agent has set out from the new place and was not pulled back to
    // its old path.
    EXPECT_LT(Horizontal(agent->transform().position(), {2, 0, -6}), 0.05f);
    // Enough for 10 units; the straight way from (2, -6) to (4, 0) is about 6.3.
    world.RunFor(5);
    EXPECT_EQ(agent->transform().position(), (Vector3{4, 0, 0}));
}

TEST_F(Agents, ADestinationInsideTheGrownWallIsMovedToTheNearestWalkablePoint) {
    NavMeshAgent* agent = Agent({-4, 0, 0});
    ASSERT_TRUE(agent->SetDestination({0.7f, 0, 1}));
    Vector3 sampled = agent->destination();
    // The wall's face is at x = 0.5 and the mesh keeps 0.5 away from it, so the nearest walkable
    // point lies straight out at x = 1 with z unchanged.
    EXPECT_NEAR(sampled.x, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(sampled.z, 1);
    world.RunFor(8);
    EXPECT_EQ(agent->transform().position(), sampled);
}

TEST_F(Agents, RebakingAfterTheWallMovesOpensTheStraightWay) {
    NavMeshAgent* agent = Agent({-4, 0, 0});
    ASSERT_TRUE(agent->SetDestination({4, 0, 0}));
    EXPECT_GT(agent->remainingDistance(), 10);
    world.Find("wall")->transform().SetPosition({0, 1, 8});
    // Moving the wall does not give the agent its new way by itself; the mesh is built again here.
    // SetDestination is not repeated, so the agent must notice the new mesh in the next step.
    surface->BuildNavMesh();
    world.Step(0.02);
    // The straight 8 units less one step of 0.04.
    EXPECT_NEAR(agent->remainingDistance(), 8 - 0.04f, 1e-4f);
}

TEST(AgentsOnOpenFloor, WithoutASurfaceTheyWalkStraightAtTheirHeight) {
    testsupport::TestEnvironment env;
    World world;
    GameObject* go = world.CreateObject("agent");
    go->transform().SetPosition({0, 1.5f, 0});
    auto* agent = go->AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination({3, 0, 4}));
    // A 3-4-5 triangle on the ground: the height difference of 1.5 is not counted, and the agent
    // keeps its height while walking.
    EXPECT_FLOAT_EQ(agent->remainingDistance(), 5);
    world.RunFor(2);
    EXPECT_EQ(go->transform().position(), (Vector3{3, 1.5f, 4}));
    NavMeshHit hit;
    // With no surface there is nothing to snap to, so the point comes back as it was given.
    EXPECT_TRUE(NavMesh::SamplePosition({7, 0, 7}, hit, 0.1f));
    EXPECT_EQ(hit.position, (Vector3{7, 0, 7}));
}

}  // namespace
