/*
 * Runs two small hunt components in a round without crew: an agent that has to keep following its
 * target after the target moves, and a spawner that has to build its object a single time. Both
 * tests open the round first, because they create their objects in the scene that `round` points
 * to.
 */
#include "games/hub_hunt/hunt/instance_and_destroy.h"
#include "games/hub_hunt/hunt/na_mesh.h"
#include "hunt_fixture.h"

namespace {

using namespace hunttest;

class ToolsTest : public HuntTest {
protected:
    void OpenEmptyRound() {
        MapOptions o;
        o.crew = 0;
        OpenRound(o);
    }
};

TEST_F(ToolsTest, NaMeshKeepsItsAgentHeadingForTheTargetWhereverItGoes) {
    OpenEmptyRound();
    GameObject* target = round->CreateObject("Target");
    target->transform().SetPosition({-5, 0, -3});
    GameObject* follower = round->CreateObject("Follower");
    follower->transform().SetPosition({5, 0, -3});
    auto* agent = follower->AddComponent<NavMeshAgent>();
    // At this speed the 10 units to the target take at least 2 s, so the 3 s run leaves a margin.
    agent->speed = 5;
    follower->AddComponentWith<hunt::NaMesh>([&](hunt::NaMesh& n) { n.target = target; });
    world.RunFor(3);
    EXPECT_NEAR(Vector3::Distance(follower->transform().position(), {-5, 0, -3}), 0, 1e-3f);
    // Round the middle wall to the target's new place.
    target->transform().SetPosition({5, 0, 3});
    world.RunFor(6);
    EXPECT_NEAR(Vector3::Distance(follower->transform().position(), {5, 0, 3}), 0, 1e-3f);
}

TEST_F(ToolsTest, InstanceAndDestroyMakesOneCopyWhenItStartsAndDestroysNothing) {
    OpenEmptyRound();
    int built = 0;
    auto* spawner = round->CreateObject("Spawner")->AddComponentWith<hunt::InstanceandDestroy>(
        [&](hunt::InstanceandDestroy& s) {
            s.spawnedObject = {"Crate", [&](GameObject&) { ++built; }};
        });
    // Setting the component up builds nothing yet. The copy appears during the frames run next.
    EXPECT_EQ(spawner->spawned, nullptr);
    world.RunFrames(3);
    EXPECT_EQ(built, 1);
    ASSERT_NE(spawner->spawned, nullptr);
    EXPECT_EQ(spawner->spawned->name(), "Crate(Clone)");
    EXPECT_EQ(&spawner->spawned->scene(), round);
    EXPECT_TRUE(spawner->gameObject().activeSelf());
}

}  // namespace
