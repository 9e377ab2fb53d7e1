/*
 * Runs crewmembers through small simulated rounds and checks how they pick task points, walk,
 * wait, stop at contacts and resume. A test fills a MapOptions, opens the round and advances the
 * world by steps, then reads the animator's Speed, the position and the destination. The log line
 * "MadeTask = true;" marks the end of a wait, so counting it counts finished waits. The first
 * destination is drawn in the first step, so tests that read or replace a destination step the
 * world once beforehand.
 */
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/base/log.h"
#include "games/hub_hunt/hunt/instance_and_destroy.h"
#include "hunt_fixture.h"

namespace {

using namespace hunttest;

// Distance on the ground plane. Height is left out, so a point that lies higher or lower than the
// crewmember's origin still counts as reached.
float Horizontal(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class NpcTest : public HuntTest {
protected:
    // The animator value serves as the sign of walking: the tests expect 2 on the move and 0 at
    // rest.
    float Speed(int i) { return Crew(i).GetComponent<Animator>()->GetFloat("Speed"); }
    Vector3 At(int i) { return Crew(i).transform().position(); }
    GameObject* Destination(int i) { return Crew(i).movePositionTransform.get(); }

    // The body is kinematic, so a crewmember walking into the door cannot push it aside. The box
    // is 0.4 thick along x, which puts its faces 0.2 to either side of the given position.
    GameObject* MakeDoor(Vector3 at) {
        GameObject* door = world.GetActiveScene()->CreateObject("Door");
        door->SetTag("Door");
        door->transform().SetPosition(at);
        door->AddComponent<Rigidbody>()->isKinematic = true;
        door->AddComponent<BoxCollider>()->size = {0.4f, 2, 2};
        return door;
    }

    // Captures for the whole test, across rounds. A test that opens several rounds has to clear it
    // before each one, or the counts add up.
    LogCapture log;
};

TEST_F(NpcTest, WalksToItsPointWaitsTenSecondsAndTakesAnother) {
    MapOptions o;
    o.crew = 1;
    o.starts = {{-2, 0, -3}};
    OpenRound(o);
    world.Step(0.02);
    GameObject* first = Destination(0);
    ASSERT_NE(first, nullptr);
    world.RunFor(0.2);
    EXPECT_FALSE(Crew(0).waiting());
    EXPECT_EQ(Speed(0), 2);

    ASSERT_TRUE(world.RunUntil([&] { return Crew(0).waiting(); }, 10));
    // Taken on the step where the wait began, as the base for measuring its length below.
    const double arrived = world.time().time;
    EXPECT_LE(Horizontal(At(0), first->transform().position()), 0.05f);
    EXPECT_EQ(Speed(0), 0);

    // Just short of the ten seconds, to show that neither the log line nor the new destination
    // comes early.
    world.RunFor(9.9);
    EXPECT_TRUE(Crew(0).waiting());
    EXPECT_EQ(log.Count("MadeTask = true;"), 0);
    EXPECT_EQ(Destination(0), first);

    ASSERT_TRUE(world.RunUntil([&] { return !Crew(0).waiting(); }, 1));
    // A change is only seen at a step boundary, so the tolerance is a little more than one step of
    // 0.02 seconds.
    EXPECT_NEAR(world.time().time - arrived, 10, 0.021);
    EXPECT_EQ(log.Count(LogLevel::Info, "MadeTask = true;"), 1);
    EXPECT_NE(Destination(0), first);
    world.RunFor(0.1);
    EXPECT_EQ(Speed(0), 2);
}

TEST_F(NpcTest, EveryLaterPointDiffersFromTheOneBefore) {
    MapOptions o;
    o.crew = 1;
    OpenRound(o);
    std::vector<GameObject*> visited;
    // The cap bounds the test at 5000 × 0.02 = 100 simulated seconds. Normally the loop ends
    // sooner, with the eighth destination.
    for (int frame = 0; frame < 5000 && visited.size() < 8; ++frame) {
        world.Step(0.02);
        GameObject* d = Destination(0);
        if (d && (visited.empty() || visited.back() != d)) visited.push_back(d);
    }
    ASSERT_GE(visited.size(), 6u);
    for (std::size_t i = 1; i < visited.size(); ++i) EXPECT_NE(visited[i], visited[i - 1]);
    // A wait that ended by drawing the same point again would add a log line but no entry to the
    // list. Eight destinations therefore have to come with exactly seven finished waits.
    EXPECT_EQ(log.Count("MadeTask = true;"), static_cast<int>(visited.size()) - 1);
}

TEST_F(NpcTest, FirstPointsAreDrawnFromTheWholeListForTheListedCrewOnly) {
    MapOptions o;
    o.crew = 40;
    o.starts = {{0, 0, -3}};
    OpenRound(o);
    // One crewmember that the list does not name.
    hunt::CrewmemberSettings s;
    s.drawn = false;
    hunt::NPC* stray = hunt::MakeCrewmember(*world.GetActiveScene(), "Stray", {-3, 0, 0}, s);
    world.Step(0.02);
    std::set<GameObject*> drawn;
    for (int i = 0; i < o.crew; ++i) drawn.insert(Destination(i));
    // Forty crewmembers make a full spread nearly certain: with even, independent draws, the
    // chance of missing one of four points is about 4 × 0.75^40, or 0.00004.
    EXPECT_EQ(drawn.size(), 4u);
    EXPECT_EQ(stray->movePositionTransform, nullptr);
}

TEST_F(NpcTest, ArrivalNeedsTheWholeHorizontalPositionNotOnlyX) {
    // The only point lies straight up the map: x matches all along the way.
    MapOptions o;
    o.crew = 1;
    o.points = {{-5, 0, 3}};
    o.starts = {{-5, 0, -3}};
    OpenRound(o);
    // The whole 6 units of the path run along z. If arrival were judged by x alone, the wait would
    // already have begun within this second.
    world.RunFor(1);
    EXPECT_FALSE(Crew(0).waiting());
    EXPECT_EQ(Speed(0), 2);
    ASSERT_TRUE(world.RunUntil([&] { return Crew(0).waiting(); }, 5));
    EXPECT_NEAR(At(0).z, 3, 0.05f);
    EXPECT_NEAR(At(0).x, -5, 0.05f);
}

TEST_F(NpcTest, FewerThanTwoTaskPointsDoNotStallTheRound) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
    };
    const std::vector<Case> cases = {
        {"one point", {{-5, 0, -3}}},
        {"the same point twice", {{-5, 0, -3}, {-5, 0, -3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture outlives the round, and the counts below are meant for one case only.
        log.Clear();
        MapOptions o;
        o.crew = 1;
        o.points = c.points;
        o.starts = {{-5, 0, -3}};
        OpenRound(o);
        // Done before the first step, so the first draw already sees the doubled entry. The map
        // itself made two separate objects at the same place, which would count as different
        // points.
        if (c.points.size() == 2) {
            // Two entries naming one point: the list holds the same object twice.
            directions->ListOfDirectionPoints = {points[0], points[0]};
        }
        // Long enough for two waits of ten seconds. The count of one shows that the wait does not
        // start over on a point that was kept.
        world.RunFor(25);
        // The wait ended and the point was kept: the crewmember stands on it, the round goes on.
        EXPECT_EQ(log.Count("MadeTask = true;"), 1);
        EXPECT_EQ(log.Count(LogLevel::Warning, "no task point other than the current one"), 1);
        EXPECT_EQ(Destination(0), points[0].get());
        EXPECT_EQ(Speed(0), 0);
        // Later calls (the vision's, a decision's end) keep it too, without a second warning.
        Crew(0).NewTask();
        Crew(0).NewTask();
        EXPECT_EQ(Destination(0), points[0].get());
        EXPECT_EQ(log.Count(LogLevel::Warning, "no task point other than the current one"), 1);
        CloseRound();
    }
}

TEST_F(NpcTest, WithNoTaskPointsACrewmemberStandsAndNeverWaits) {
    MapOptions o;
    o.crew = 2;
    o.points = {};
    o.starts = {{-5, 0, -3}, {5, 0, -3}};
    OpenRound(o);
    // Three waits would fit into this time, so an empty list is shown to start none at all.
    world.RunFor(30);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Destination(i), nullptr);
        EXPECT_FALSE(Crew(i).waiting());
        EXPECT_EQ(Speed(i), 0);
        EXPECT_LE(Horizontal(At(i), o.starts[static_cast<std::size_t>(i)]), 1e-4f);
    }
    EXPECT_EQ(log.Count("MadeTask = true;"), 0);
    // A call from the vision or a finished decision keeps it standing too.
    Crew(0).NewTask();
    EXPECT_EQ(Destination(0), nullptr);
}

TEST_F(NpcTest, ShownAgainAfterBeingHiddenDuringItsWaitItWaitsAfresh) {
    MapOptions o;
    o.crew = 1;
    o.starts = {{-5, 0, -3}};
    OpenRound(o);
    ASSERT_TRUE(world.RunUntil([&] { return Crew(0).waiting(); }, 10));
    GameObject* point = Destination(0);
    world.RunFor(3);
    Crew(0).gameObject().SetActive(false);
    // Hiding ends the wait at once, with no step in between.
    EXPECT_FALSE(Crew(0).waiting());
    // Longer than the seven seconds left of the first wait. If that wait ran on while hidden, its
    // log line would already be there and the measurement below would come out near zero.
    world.RunFor(20);
    Crew(0).gameObject().SetActive(true);
    world.Step(0.02);
    // It still stands on its point, so one step is enough to begin a new wait, which runs the full
    // ten seconds from here.
    EXPECT_TRUE(Crew(0).waiting());
    const double shown = world.time().time;
    ASSERT_TRUE(world.RunUntil([&] { return log.Has("MadeTask = true;"); }, 11));
    EXPECT_NEAR(world.time().time - shown, 10, 0.05);
    EXPECT_NE(Destination(0), point);
}

TEST_F(NpcTest, ADoorInContactHoldsItUntilTheContactEnds) {
    MapOptions o;
    o.crew = 1;
    o.points = {{5, 0, -3}};
    o.starts = {{-5, 0, -3}};
    OpenRound(o);
    GameObject* door = MakeDoor({0, 1, -3});
    world.RunFor(6);
    EXPECT_TRUE(Crew(0)._StopNPC);
    EXPECT_EQ(Speed(0), 0);
    // The near face of the door is at x = -0.2. The crewmember's centre must stop to the left of
    // it, but within one unit, so it was the contact that held it.
    EXPECT_GT(At(0).x, -1.2f);
    EXPECT_LT(At(0).x, -0.2f);
    // Its wait ends meanwhile, but the door stops it again at the next physics step (after at
    // most one frame's walk).
    float x = At(0).x;
    world.RunFor(12);
    EXPECT_EQ(log.Count("MadeTask = true;"), 1);
    EXPECT_TRUE(Crew(0)._StopNPC);
    EXPECT_NEAR(At(0).x, x, 0.1f);

    // Deactivating the door ends the contact without moving anything. The next step clears the
    // stop flag, and the old destination is still there to walk to.
    door->SetActive(false);
    world.Step(0.02);
    EXPECT_FALSE(Crew(0)._StopNPC);
    world.RunFor(4);
    EXPECT_NEAR(At(0).x, 5, 0.05f);
}

TEST_F(NpcTest, TheLaterOfTwoHeadingForOnePointStopsWhenItTouchesTheOtherNearIt) {
    MapOptions o;
    o.crew = 2;
    o.points = {{5, 0, -3}, {-5, 0, 3}};
    o.starts = {{5, 0, -3}, {0, 0, -3}};
    OpenRound(o);
    world.Step(0.02);
    // Both destinations are set after the first draw, which would otherwise overwrite them. The
    // first crewmember already stands on the point, so the second is the one that comes later.
    Crew(0).movePositionTransform = points[0];
    Crew(1).movePositionTransform = points[0];
    ASSERT_TRUE(world.RunUntil([&] { return Crew(1)._StopNPC; }, 5));
    world.RunFor(0.5);
    const float gap = Horizontal(At(1), o.points[0]);
    // Arrival would bring it within 0.05 of the point. A gap between 0.6 and 0.9 means that
    // touching the other one stopped it, and it waits there as if it had arrived.
    EXPECT_GT(gap, 0.6f);
    EXPECT_LT(gap, 0.9f);
    EXPECT_TRUE(Crew(1).waiting());
    EXPECT_EQ(Speed(1), 0);
    // After its own wait it takes the other point and walks on.
    ASSERT_TRUE(world.RunUntil([&] { return !Crew(1).waiting(); }, 11));
    EXPECT_EQ(Destination(1), points[1].get());
    EXPECT_FALSE(Crew(1)._StopNPC);
    world.RunFor(1);
    // Measured against the gap at which it stood, so this shows real walking and not a small
    // shift.
    EXPECT_GT(Horizontal(At(1), o.points[0]), gap + 0.5f);
}

TEST_F(NpcTest, PassingACrewmemberFarFromItsPointDoesNotStopIt) {
    MapOptions o;
    o.crew = 2;
    o.points = {{0, 0, -3}, {5, 0, -3}};
    o.starts = {{0, 0, -3}, {-5, 0, -3}};
    OpenRound(o);
    world.Step(0.02);
    // The first crewmember stands at x = 0, right on the second one's line from -5 to 5. They
    // touch about 5 units before the second one's point, too far from it to count as a queue.
    Crew(0).movePositionTransform = points[0];
    Crew(1).movePositionTransform = points[1];
    ASSERT_TRUE(world.RunUntil([&] { return Crew(1).waiting(); }, 8));
    EXPECT_LE(Horizontal(At(1), o.points[1]), 0.05f);
}

TEST_F(NpcTest, ABodyInTheWayStopsNobody) {
    MapOptions o;
    o.crew = 2;
    o.points = {{5, 0, -3}, {-5, 0, 3}};
    o.starts = {{5, 0, -3}, {0, 0, -3}};
    OpenRound(o);
    world.Step(0.02);
    // Without its sight: a body it finds would re-task it before it stands.
    Vision(1).SetEnabled(false);
    Detector(0).Killed();
    Crew(1).movePositionTransform = points[0];
    ASSERT_TRUE(world.RunUntil([&] { return Crew(1).waiting(); }, 5));
    EXPECT_FALSE(Crew(1)._StopNPC);
    // A living crewmember on this point would have held it more than 0.6 away. The body lets it
    // walk right up.
    EXPECT_LE(Horizontal(At(1), o.points[0]), 0.05f);
    // The body itself never walks again.
    Vector3 body = At(0);
    // Even with a fresh destination the position must stay exactly equal, with no tolerance.
    Crew(0).movePositionTransform = points[1];
    world.RunFor(2);
    EXPECT_EQ(At(0), body);
}

// The imposter's mini crewmate: made from its template when the round starts, it trots after the
// imposter around the walls and stops a little short; nothing of the round takes it for crew.
TEST_F(NpcTest, ThePetIsMadeAtTheStartAndFollowsTheImposterAroundTheWall) {
    OpenRound();
    world.Step(0.02);
    GameObject* pet = world.Find("Pet(Clone)");
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(world.FindObjectsOfType<hunt::InstanceandDestroy>().size(), 1u);
    // Without a crew tag and without a collider, neither tag searches nor contacts can pick the
    // pet up.
    EXPECT_EQ(pet->tag(), "Untagged");
    EXPECT_EQ(pet->GetComponentInChildren<Collider>(), nullptr);

    // To the far side of the short wall in the top half of the room.
    ImposterObject().transform().SetPosition({-5, 0, 4});
    const Vector3 target = ImposterObject().transform().position();
    ASSERT_TRUE(
        world.RunUntil([&] { return Horizontal(pet->transform().position(), target) < 1.5f; }, 8));
    // An extra second after it comes into range, so the distance is read once the pet has settled.
    world.RunFor(1);
    const float rest = Horizontal(pet->transform().position(), target);
    EXPECT_GT(rest, 0.9f) << "it keeps its distance";
    EXPECT_LT(rest, 1.5f);
    EXPECT_EQ(directions->NPCCharacters.size(), 4u) << "the crew count of the win check";
}

}  // namespace
