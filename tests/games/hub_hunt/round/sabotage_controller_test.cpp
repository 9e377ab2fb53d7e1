#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "round_fixture.h"

namespace roundtest {
namespace {

using hunt::SabotageController;

class SabotageTest : public RoundTest {
protected:
    SabotageController& controller() { return *round.sabotage.controller; }

    /// Whether every sabotage button is usable (`usable`) or every one is locked.
    ::testing::AssertionResult AllButtons(bool usable) {
        for (engine::Button* b : round.sabotage.buttons)
            if (b->IsInteractable() != usable)
                return ::testing::AssertionFailure() << b->name() << " differs";
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult AllFills(float fill) {
        for (engine::Image* i : round.sabotage.lockImages)
            if (std::abs(i->fillAmount() - fill) > 1e-5f)
                return ::testing::AssertionFailure() << i->name() << " shows " << i->fillAmount();
        return ::testing::AssertionSuccess();
    }
    bool DoorButtonsUsable() {
        for (const auto& g : round.doors)
            if (!g.button->IsInteractable()) return false;
        return true;
    }
};

struct OrderCase {
    Order order;
    bool usableAtStart;
};

// The door groups ask for the 10 s lock as they wake and the controller frees its buttons as it
// wakes: whichever the scene makes last wins. The indicators run down the 10 s either way.
TEST_F(SabotageTest, CreationOrderDecidesWhetherTheRoundStartsWithTheButtonsLocked) {
    const OrderCase cases[] = {{Order::SabotageFirst, false}, {Order::DoorsFirst, true}};
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.order == Order::SabotageFirst ? "sabotage first" : "doors first");
        LoadRound(c.order);
        EXPECT_TRUE(AllButtons(c.usableAtStart));
        EXPECT_FALSE(controller().buttonsSabotaged);
        EXPECT_TRUE(AllFills(1));
        EXPECT_FALSE(DoorButtonsUsable());

        world.RunFor(1.5);
        EXPECT_TRUE(AllFills(0.9f));
        EXPECT_TRUE(AllButtons(c.usableAtStart));
        world.RunFor(9);  // 10.5 s
        EXPECT_TRUE(AllButtons(true));
        EXPECT_TRUE(AllFills(0));
        EXPECT_FALSE(DoorButtonsUsable());
    }
}

struct SabotageCase {
    int button;
    const char* text;
    float added;
    double lock;
};

TEST_F(SabotageTest, EachSabotageAddsTimeLocksItsButtonsAndLocksTheDoorsFor10s) {
    const SabotageCase cases[] = {
        {0, "O2 Sabotaged", 5, 50},
        {1, "Communications Sabotaged", 10, 90},
        {2, "Reactor Sabotaged", 4, 40},
        {3, "Lights Sabotaged", 6, 60},
    };
    for (const SabotageCase& c : cases) {
        SCOPED_TRACE(c.text);
        LoadRound(Order::SabotageFirst);
        world.RunFor(30.1);
        ASSERT_TRUE(DoorButtonsUsable());
        engine::SoundEvents::Clear();
        log.Clear();
        const float before = round.timer.healthBar->TimeCount;

        Click(round.sabotage.buttons[c.button]);
        const double begin = Now();
        EXPECT_FLOAT_EQ(round.timer.healthBar->TimeCount, before + c.added);
        EXPECT_EQ(log.Count(engine::LogLevel::Info, c.text), 1);
        EXPECT_EQ(log.Count("Sabotaged"), 1);
        ASSERT_EQ(Played(kSabotage).size(), 1u);
        EXPECT_EQ(engine::SoundEvents::Records()[0].position, engine::Vector3::zero());
        EXPECT_TRUE(controller().buttonsSabotaged);
        EXPECT_TRUE(AllButtons(false));
        EXPECT_TRUE(AllFills(1));
        EXPECT_FALSE(DoorButtonsUsable());

        world.RunFor(1.5);
        EXPECT_TRUE(AllFills(static_cast<float>((c.lock - 1) / c.lock)));
        const double doorsBack = StepUntil([&] { return DoorButtonsUsable(); }, 20);
        EXPECT_NEAR(doorsBack - begin, 10, 1e-6);
        EXPECT_TRUE(AllButtons(false));

        const double back =
            StepUntil([&] { return round.sabotage.buttons[0]->IsInteractable(); }, 100);
        EXPECT_NEAR(back - begin, c.lock, 1e-6);
        EXPECT_TRUE(AllButtons(true));
        EXPECT_TRUE(AllFills(0));
        EXPECT_FALSE(controller().buttonsSabotaged);
    }
}

TEST_F(SabotageTest, ShutDoorsLockTheButtonsFor10sButNeverTouchASabotageLock) {
    LoadRound(Order::SabotageFirst);
    world.RunFor(30.1);
    hunt::DoorSystem& doors = *round.doors[0].system;

    // Doors shut while no sabotage runs: a 10 s lock, not a sabotage.
    Click(round.doors[0].button);
    const double shut = StepUntil([&] { return doors._to_change_pos; }, 2);
    EXPECT_TRUE(AllButtons(false));
    EXPECT_FALSE(controller().buttonsSabotaged);
    const double free = StepUntil([&] { return AllButtons(true); }, 20);
    EXPECT_NEAR(free - shut, 10, 1e-6);

    // A sabotage while the doors are shut restarts every door lock with 10 s: the doors open
    // 5 s after it and the buttons are back 10 s after it, not 30 s after the shutting.
    world.RunFor(0.5);
    engine::SoundEvents::Clear();
    Click(round.sabotage.buttons[1]);
    const double sabotage = Now();
    EXPECT_FALSE(doors._time_to_open);
    const double opening = StepUntil([&] { return doors._time_to_open; }, 10);
    EXPECT_NEAR(opening - sabotage, 5, 1e-6);
    const double doorsBack = StepUntil([&] { return DoorButtonsUsable(); }, 10);
    EXPECT_NEAR(doorsBack - sabotage, 10, 1e-6);

    // Doors shut during the sabotage lock leave it as it runs.
    Click(round.doors[0].button);
    ASSERT_GE(StepUntil([&] { return doors._to_change_pos; }, 2), 0);
    world.RunFor(10);
    EXPECT_TRUE(controller().buttonsSabotaged);
    EXPECT_TRUE(AllButtons(false));
    const float elapsed = static_cast<float>(Now() - sabotage);
    EXPECT_NEAR(round.sabotage.lockImages[0]->fillAmount(), (90 - std::floor(elapsed)) / 90, 1e-5);
    const double back = StepUntil([&] { return AllButtons(true); }, 90);
    EXPECT_NEAR(back - sabotage, 90, 1e-6);
}

// Made after the door groups, the controller's buttons are usable while the door lock runs; a
// sabotage then must replace that lock, not be ended by it.
TEST_F(SabotageTest, ASabotageDuringTheDoorsLockIsNotCutShortByIt) {
    LoadRound(Order::DoorsFirst);
    world.RunFor(2);
    Click(round.sabotage.buttons[0]);
    const double begin = Now();
    world.RunFor(9);  // past the end of the doors' 10 s lock
    EXPECT_TRUE(controller().buttonsSabotaged);
    EXPECT_TRUE(AllButtons(false));

    // A second sabotage while one runs still adds its time but changes no lock.
    const float before = round.timer.healthBar->TimeCount;
    controller().SabotageLights();
    EXPECT_FLOAT_EQ(round.timer.healthBar->TimeCount, before + 6);
    const double back = StepUntil([&] { return AllButtons(true); }, 60);
    EXPECT_NEAR(back - begin, 50, 1e-6);
    EXPECT_FALSE(controller().buttonsSabotaged);
}

TEST_F(SabotageTest, AFractionalLockEndsAtTheFirstSecondAtOrBelowZero) {
    LoadRound(Order::SabotageFirst);
    world.RunFor(10.5);
    const double begin = Now();
    controller().DisableSabotages(2.5f);
    EXPECT_TRUE(AllButtons(false));
    const double back = StepUntil([&] { return AllButtons(true); }, 10);
    EXPECT_NEAR(back - begin, 3, 1e-6);
    EXPECT_FALSE(controller().buttonsSabotaged);
    EXPECT_TRUE(AllFills(0));
}

}  // namespace
}  // namespace roundtest
