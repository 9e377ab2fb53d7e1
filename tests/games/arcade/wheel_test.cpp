/*
 * Drives the fortune wheel scene from paying for a turn, through the spin and the popup, to the
 * claim, and checks the wallet, the stored totals and the analytics counts along the way. Draws
 * replaces the controller's random source with a fixed queue, so a test can choose the slice
 * beforehand. Start has to come first, because the controller is reached through the loaded scene.
 * A turn costs 50 coins unless a test sets another cost.
 */
#include <cmath>
#include <deque>
#include <string>

#include "arcade_fixture.h"
#include "engine/base/log.h"
#include "games/arcade/fortune_wheel/game_controller.h"
#include "services/ads/rewarded_ads_for_minigames.h"

using namespace engine;
using arcadetest::ArcadeTest;
using FortuneWheel::GameController;

namespace {

class Wheel : public ArcadeTest {
protected:
    void Start(int coins = -1) { Open(games::kWheelScene, coins); }

    GameController& game() { return *GameController::ins; }
    // The draws the next turns take, in order (randomChange, turns, slice).
    void Draws(std::deque<int> values) {
        // Shared ownership keeps the queue alive after this helper returns, and copies of the
        // lambda take from the same queue.
        auto queue = std::make_shared<std::deque<int>>(std::move(values));
        game().draw = [queue](int min, int max) {
            // Draws beyond the queue give the lowest value. Queued ones are checked against the
            // range asked for, both ends included.
            if (queue->empty()) return min;
            const int v = queue->front();
            queue->pop_front();
            EXPECT_GE(v, min);
            EXPECT_LE(v, max);
            return v;
        };
    }
    // Runs until the spin has ended, then until the popup shows.
    void SpinToPopup() {
        // Both loops are bounded, so a spin that never ends fails a later check instead of
        // hanging: 400 frames are about 6.7 s against a 5 s spin, and 30 frames are 0.5 s against
        // a popup delay of 0.1 s.
        for (int i = 0; i < 400 && game().isStarted; ++i) world.Step(kFrame);
        for (int i = 0; i < 30 && !game().popupPanel->activeSelf(); ++i) world.Step(kFrame);
    }
    int Key(const char* key) { return store.GetInt(key, -1); }
};

// The final angle is the full turns plus the slice's own angle, all negative: 5 turns and slice 0
// give -(1800 + 90) = -1890. The start angle at rest is what remains after whole turns, here -90.
// Slice 7 rests at -45 and slice 6 at a full turn, so 6 turns with slice 6 give -2520 and -0.
struct SpinCase {
    int change, turns, slice;
    float finalAngle, startAngle;
};

class Spins : public Wheel, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(Spins, ASpinEndsOnTheDrawnSliceAndThePopupShowsJustAfter) {
    const SpinCase& c = GetParam();
    Start();
    Draws({c.change, c.turns, c.slice});
    game().TurnWheel();
    EXPECT_EQ(game().randomChange, c.change);
    EXPECT_FLOAT_EQ(game().finalAngle, c.finalAngle);
    // The spin runs by fixed steps for 5 s; the popup waits 0.1 s after the last one.
    double ended = -1;
    for (int i = 0; i < 400 && ended < 0; ++i) {
        const double frame = world.time().time;  // the game time of the frame about to run
        world.Step(kFrame);
        if (!game().isStarted) ended = frame;
    }
    ASSERT_GE(ended, 0);
    EXPECT_FLOAT_EQ(game().startAngle, c.startAngle);
    EXPECT_EQ(game().rewardIndex, c.slice);
    EXPECT_FALSE(game().popupPanel->activeSelf());
    while (world.time().time + kFrame < ended + 0.1) world.Step(kFrame);
    // The loop stops just before the delay is over, so the popup must still be hidden; the next
    // three frames pass the mark.
    EXPECT_FALSE(game().popupPanel->activeSelf());
    RunFor(0.05);
    EXPECT_TRUE(game().popupPanel->activeSelf());
    const auto& piece = game().PiecesOfWheel[static_cast<std::size_t>(c.slice)];
    EXPECT_EQ(game().rewardTextPopup->text, std::to_string(piece.rewardAmount));
    EXPECT_EQ(game().rewardTextHeader->text, std::to_string(piece.rewardAmount))
        << "the slice at rest lies under the pointer";
}

INSTANTIATE_TEST_SUITE_P(Draws, Spins,
                         ::testing::Values(SpinCase{0, 6, 6, -2520, -0.0f},
                                           SpinCase{1, 5, 0, -1890, -90},
                                           SpinCase{2, 7, 7, -2565, -45}));

TEST(WheelEasing, EaseOutAndSmootherstep) {
    // Half way, a quadratic ease-out gives 1 - 0.5 x 0.5 = 0.75, while kinds 1 and 2 give 0.5. The
    // ends stay at 0 and 1, so an eased move starts and stops exactly on its end values.
    for (auto [t, out, smooth] : {std::tuple{0.0f, 0.0f, 0.0f}, {0.5f, 0.75f, 0.5f}, {1, 1, 1}}) {
        EXPECT_FLOAT_EQ(GameController::Eased(0, t), out) << t;
        EXPECT_FLOAT_EQ(GameController::Eased(1, t), smooth) << t;
        EXPECT_FLOAT_EQ(GameController::Eased(2, t), smooth) << t;
    }
}

TEST_F(Wheel, AnAngleOutsideTheTableAwardsNothing) {
    Start();
    LogCapture log;
    // No multiple of 45, so it matches no slice. The award is called directly, without a turn.
    game().startAngle = -100;
    game().GiveAwardByAngle();
    RunFor(0.5);
    EXPECT_TRUE(log.Has("There is no reward for this angle, please check angles"));
    EXPECT_FALSE(game().prizePending());
    EXPECT_FALSE(game().popupPanel->activeSelf());
}

TEST_F(Wheel, TheWeightedPickTakesTheFirstSliceWhoseChanceReachesTheDraw) {
    Start();
    // Each chance is an upper limit compared with the draw, so the list works as running totals:
    // 25 passes 10 and stops at 30, index 1, while 5 stops at 10, index 0.
    const int chances[] = {10, 30, 60, 100, 100, 100, 100, 100};
    for (int i = 0; i < 8; ++i)
        game().PiecesOfWheel[static_cast<std::size_t>(i)].rewardChance = chances[i];
    Draws({25, 5});
    EXPECT_EQ(game().GetRewardIndex(), 1);
    EXPECT_EQ(game().GetRewardIndex(), 0);
    for (auto& piece : game().PiecesOfWheel) piece.rewardChance = 3;
    Draws({25});
    EXPECT_EQ(game().GetRewardIndex(), 0) << "none qualifies: the last pick again";
    for (int i = 0; i < 8; ++i)
        game().PiecesOfWheel[static_cast<std::size_t>(i)].rewardChance = chances[i];
    Draws({50, 99});
    // 50 passes 10 and 30 and stops at 60. The remembered pick is now 2, so the last check can
    // tell a repeated pick from a plain 0.
    EXPECT_EQ(game().GetRewardIndex(), 2);
    for (auto& piece : game().PiecesOfWheel) piece.rewardChance = 3;
    Draws({50});
    EXPECT_EQ(game().GetRewardIndex(), 2);
}

TEST_F(Wheel, AWalletShortOfTheCostOpensTheShopAndLeavesTheButtonUsable) {
    // One coin under the cost: the refusal has to come before the charge, the event and the
    // locking of the button.
    Start(99);
    game().turnCost = 100;
    game().TurnWheel();
    EXPECT_TRUE(game().Gem_Shop->activeSelf());
    EXPECT_TRUE(game().turnButton->interactable);
    EXPECT_FALSE(game().isStarted);
    EXPECT_EQ(events.Count("wheel_Turned"), 0);
    EXPECT_EQ(core::Wallet::GetValue(), 99);
}

TEST_F(Wheel, ATurnIsPaidAtOnceAndSaved) {
    // Exactly the cost, so a balance equal to it must be enough.
    Start(100);
    game().turnCost = 100;
    game().TurnWheel();
    EXPECT_TRUE(game().isStarted);
    EXPECT_FALSE(game().turnButton->interactable);
    EXPECT_EQ(core::Wallet::GetValue(), 0);
    // No frame has run since the turn, so the save happens within TurnWheel itself.
    EXPECT_EQ(StoredMoney(), 0) << "saved with the profile at once";
    EXPECT_EQ(events.Count("wheel_Turned"), 1);
}

TEST_F(Wheel, AFirstVisitWritesTheSixTotalsAndTheCountUpShowsTheWallet) {
    Start(250);
    RunFor(1);
    EXPECT_EQ(game().totalGem1Text->text, "250");
    EXPECT_EQ(core::Wallet::GetValue(), 250);
    // These are store keys of their own: "Money" is 0 here while the wallet's 250 sits in the
    // profile's JSON under a field of the same name. Key gives -1 for a missing entry, so a 0
    // proves that it was written.
    for (const char* key :
         {"Money", "totalEnergy", "totalLife", "totalMoney", "totalGem2", "totalGem3", "totalGem4"})
        EXPECT_EQ(Key(key), 0) << key;
    EXPECT_EQ(events.Count("wheel_started"), 1);
}

TEST_F(Wheel, ADoubledCoinSliceRaisesTheWalletByTwiceItsAmount) {
    Start(100);
    game().PiecesOfWheel[3].rewardAmount = 50;  // the Gem1 slice: the wallet
    Draws({0, 5, 3});
    game().TurnWheel();
    SpinToPopup();
    ASSERT_TRUE(game().prizePending());
    services::Rewarded_Ads_For_Minigames::Wheel_x2.Raise();
    // 100 less 50 for the turn leaves 50, plus twice the slice's 50.
    EXPECT_EQ(core::Wallet::GetValue(), 50 + 100);
    EXPECT_EQ(StoredMoney(), 150);
    EXPECT_EQ(events.Count("wheel_Button_X_2"), 1);
    EXPECT_FALSE(game().popupPanel->activeSelf());
    EXPECT_TRUE(game().turnButton->interactable);
}

TEST_F(Wheel, APrizeIsKeptThroughATurnRightAfterItsClaimAndIsClaimedOnce) {
    Start(200);
    // Two turns of three draws each; the second turn goes on where the first stopped in the queue.
    Draws({0, 5, 0, 0, 5, 7});  // Gold 100, then Money 250
    game().TurnWheel();
    SpinToPopup();
    game().ClaimReward();
    EXPECT_EQ(Key("Money"), 100) << "stored at once";
    RunFor(0.2);
    game().TurnWheel();  // inside the claim's count-up
    // Shorter than the 5 s spin, so no new prize is waiting when the late reward and the second
    // claim arrive.
    RunFor(1);
    EXPECT_EQ(game().totalGold, 100);
    EXPECT_EQ(Key("Money"), 100);
    // A late reward of the ad, or a second claim, pays nothing.
    services::Rewarded_Ads_For_Minigames::Wheel_x2.Raise();
    game().ClaimReward();
    EXPECT_EQ(Key("Money"), 100);
    EXPECT_EQ(events.Count("wheel_Button_X_1"), 1);
    EXPECT_EQ(events.Count("wheel_Button_X_2"), 0);
    SpinToPopup();
    game().ClaimReward();
    EXPECT_EQ(Key("totalMoney"), 250);
    EXPECT_EQ(core::Wallet::GetValue(), 100);
}

TEST_F(Wheel, LeavingDuringTheCountUpLosesNothing) {
    Start();
    Draws({0, 5, 2});  // Energy 5
    game().TurnWheel();
    SpinToPopup();
    game().ClaimReward();
    // One frame of the count-up runs before the scene is replaced, so the claim itself must have
    // stored the 5 Energy.
    world.Step(kFrame);
    world.LoadSceneNow(games::kRingScene);
    EXPECT_EQ(Key("totalEnergy"), 5);
    // The fresh 100 coins less the turn's 50.
    EXPECT_EQ(core::Wallet::GetValue(), 50);
    EXPECT_EQ(StoredMoney(), 50);
}

}  // namespace
