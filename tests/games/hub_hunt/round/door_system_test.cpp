/*
 * Runs the door groups of a round on simulated time and reads the result from the sounds played,
 * the doors' local z, the lock images and the buttons. A lock counts down in whole seconds: the
 * doors open once half or less is left, and the buttons come back at zero or below. A press slides
 * only its own group shut, but the moment it is shut every group is locked. Each test calls
 * LoadRound before it uses a door, since the load builds the list of groups.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/physics/physics.h"
#include "round_fixture.h"

namespace roundtest {
namespace {

using hunt::DoorGroupParts;

class DoorSystemTest : public RoundTest {
protected:
    // at() throws until LoadRound has run, and a new load replaces the list, so keep no reference
    // from here across a load.
    DoorGroupParts& A() { return round.doors.at(0); }
    DoorGroupParts& B() { return round.doors.at(1); }
    // An open door stands at z 1; a shut one has come below 0.1.
    static float Z(const engine::GameObject* door) { return door->transform().localPosition.z; }
    /// Whether a "Door" collider stands in the middle of the doorway at `point`.
    static bool Blocked(engine::Vector3 point) {
        // The probe's radius of 0.1 is small beside the 1 unit between the two halves at x -0.5
        // and 0.5, so each half is tested alone. Colliders with other tags are passed over.
        for (engine::Collider* c :
             engine::Physics::OverlapSphere(point + engine::Vector3{0, 1, 0}, 0.1f))
            if (c->gameObject().CompareTag("Door")) return true;
        return false;
    }
};

TEST_F(DoorSystemTest, RoundStartLocksEveryButtonFor30sAndOpensAtHalfTime) {
    LoadRound(Order::SabotageFirst);
    for (DoorGroupParts* g : {&A(), &B()}) {
        EXPECT_FALSE(g->button->IsInteractable()) << g->root->name();
        EXPECT_FLOAT_EQ(g->lockImage->fillAmount(), 1);
    }
    // The fill moves once a second, not smoothly: after 1.5 s one whole second has gone, which
    // leaves 29 of 30.
    world.RunFor(1.5);
    EXPECT_FLOAT_EQ(A().lockImage->fillAmount(), 29.0f / 30);
    EXPECT_FLOAT_EQ(B().lockImage->fillAmount(), 29.0f / 30);

    world.RunFor(13);  // 14.5 s
    EXPECT_TRUE(Played(kDoorsOpened).empty());
    world.RunFor(1);  // 15.5 s: every door of both groups sounds, already open as it is
    const std::vector<double> opened = Played(kDoorsOpened);
    // Two halves in A and one door in B make three sounds.
    ASSERT_EQ(opened.size(), 3u);
    for (double t : opened) EXPECT_NEAR(t, 15, 1e-6);
    for (engine::GameObject* door : A().doors) EXPECT_EQ(Z(door), 1);
    // The doors had nowhere to move, so the opening is over within the half second since it began.
    EXPECT_FALSE(A().system->_time_to_open);

    world.RunFor(14.3);  // 29.8 s
    EXPECT_FALSE(A().button->IsInteractable());
    EXPECT_FALSE(B().button->IsInteractable());
    world.RunFor(0.4);
    EXPECT_TRUE(A().button->IsInteractable());
    EXPECT_TRUE(B().button->IsInteractable());
    EXPECT_EQ(A().lockImage->fillAmount(), 0);
    // The lock at the start never shuts a door, so no closing sound may have been played.
    EXPECT_TRUE(Played(kDoorsClosed).empty());
}

TEST_F(DoorSystemTest, PressSlidesShutInHalfASecondLocksAllAndReopensAfter15s) {
    LoadRound(Order::SabotageFirst);
    // Just past the first lock of 30 s; Click fails on a button that is still locked.
    world.RunFor(30.1);
    engine::SoundEvents::Clear();
    const engine::Vector3 left{-0.5f, 0, 4}, right{0.5f, 0, 4};
    EXPECT_FALSE(Blocked(left));
    EXPECT_FALSE(Blocked(right));

    Click(A().button);
    EXPECT_FALSE(A().system->_to_change_pos);
    // 0.04 a fixed step from z 1; below 0.1 after 23 steps, the shut noticed at the 24th.
    int shutStep = 0;
    for (int step = 1; step <= 100 && !shutStep; ++step) {
        world.Step(0.02);
        if (A().system->_to_change_pos) {
            shutStep = step;
            break;
        }
        EXPECT_NEAR(Z(A().doors[0]), 1 - 0.04f * step, 1e-4) << "step " << step;
        EXPECT_EQ(Z(A().doors[1]), Z(A().doors[0]));
        EXPECT_TRUE(Played(kDoorsClosed).empty());
        // B stays usable while A is still sliding; the shared lock begins only when A is found
        // shut.
        EXPECT_TRUE(B().button->IsInteractable());
    }
    EXPECT_EQ(shutStep, 24);
    EXPECT_TRUE(Blocked(left));
    EXPECT_TRUE(Blocked(right));
    const std::vector<double> closed = Played(kDoorsClosed);
    // Only the two halves of A sound, as B's door never moved.
    ASSERT_EQ(closed.size(), 2u);
    const double shutAt = closed[0];
    // Every group is locked with the same falling fill; the sabotage buttons for 10 s.
    for (DoorGroupParts* g : {&A(), &B()}) {
        EXPECT_FALSE(g->button->IsInteractable());
        EXPECT_FLOAT_EQ(g->lockImage->fillAmount(), 1);
    }
    EXPECT_FALSE(round.sabotage.buttons[0]->IsInteractable());
    // The doors lock the sabotage buttons without this counting as a sabotage, so the flag stays
    // down.
    EXPECT_FALSE(round.sabotage.controller->buttonsSabotaged);

    // StepUntil gives the time at which the frame began, which is the clock the sound records use,
    // so the two can be subtracted.
    const double opening = StepUntil([&] { return A().system->_time_to_open; }, 20);
    EXPECT_NEAR(opening - shutAt, 15, 1e-6);
    EXPECT_EQ(Played(kDoorsOpened).size(), 3u);
    int openingSteps = 0;
    // The limit of 100 keeps a door that never opens from hanging the test; the upper bound below
    // then fails.
    while (A().system->_time_to_open && openingSteps < 100) {
        world.Step(0.02);
        ++openingSteps;
    }
    // 23 steps up from 0.08, and one that finds the first door open.
    EXPECT_GE(openingSteps, 24);
    EXPECT_LE(openingSteps, 25);
    EXPECT_GE(Z(A().doors[0]), 1);
    EXPECT_FALSE(Blocked(left));
    EXPECT_FALSE(Blocked(right));
    EXPECT_EQ(Z(B().doors[0]), 1);

    const double usable = StepUntil([&] { return A().button->IsInteractable(); }, 20);
    EXPECT_NEAR(usable - shutAt, 30, 1e-6);
    EXPECT_TRUE(B().button->IsInteractable());
}

// A lock length given to DisableDoors, with the seconds from that call to the opening sound and to
// the usable button.
struct LockCase {
    float length;
    double opensAfter;
    double endsAfter;
};

TEST_F(DoorSystemTest, LocksOfAnyLengthOpenAtOrBelowHalfAndEndAtOrBelowZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // With 7 the half is 3.5: 4 s leave 3, so the doors open then. With 7.5 the half is 3.75: 4 s
    // leave 3.5, and the end comes at 8 s with -0.5 left. Zero, negative, NaN and infinite lengths
    // open and end at once.
    const LockCase cases[] = {
        {30, 15, 30}, {10, 5, 10}, {7, 4, 7},  {7.5f, 4, 8}, {2.5f, 2, 3},
        {1, 1, 1},    {0, 0, 0},   {-3, 0, 0}, {nan, 0, 0},  {inf, 0, 0},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.length);
        hunt::DoorGroupSettings one;
        // A single door, so each opening makes exactly one sound.
        one.doors = {{{0, 0, 0}, 0}};
        LoadRound(Order::SabotageFirst, {one});
        // The lock from the round's start is still running here and must be replaced. Left alive,
        // it would open the door 14 s after the new call and add a second sound to the 30 s case.
        world.RunFor(1);
        engine::SoundEvents::Clear();
        hunt::DoorSystem& group = *round.doors[0].system;
        engine::Button& button = *round.doors[0].button;

        const double begin = Now();
        group.DisableDoors(c.length);
        // The wait of 40 s outlasts the longest lock; -1 means that it never ended.
        const double ended = StepUntil([&] { return button.IsInteractable(); }, 40);
        ASSERT_GE(ended, 0) << "the lock never ended";
        EXPECT_NEAR(ended - begin, c.endsAfter, 1e-6);
        EXPECT_EQ(round.doors[0].lockImage->fillAmount(), 0);
        const std::vector<double> opened = Played(kDoorsOpened);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_NEAR(opened[0] - begin, c.opensAfter, 1e-6);
    }
}

}  // namespace
}  // namespace roundtest
