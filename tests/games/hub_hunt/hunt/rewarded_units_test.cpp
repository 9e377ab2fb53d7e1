/*
 * Checks that the reward of each rewarded ad unit has its effect on the round: two end a vote, two
 * refill the timer and one triples the money. OpenWithUnits starts the units, which ask for their
 * ads. FillAll lets the fake network deliver them and records which ad belongs to which unit. A
 * test then shows a unit, reports the reward for the ad it holds and steps the world before it
 * looks at the result.
 */
#include <map>
#include <string>
#include <vector>

#include "core/profile/wallet.h"
#include "engine/ads/fake_ad_network.h"
#include "engine/base/log.h"
#include "engine/base/type_name.h"
#include "engine/platform/service_settings.h"
#include "games/hub_hunt/hunt/round_rewarded_units.h"
#include "vote_fixture.h"

namespace {

using namespace hunttest;
using engine::ads::AdKind;

/// The vote fixture with the fake ad network and the round's five units on one object.
class RewardedUnitsTest : public VoteTest {
protected:
    // The settings are shared by the whole process, so each test begins by setting them back.
    RewardedUnitsTest() { ServiceSettings::ResetAll(); }
    void TearDown() override {
        // The units hold ads of the fake network, which goes before the world.
        std::vector<Ref<GameObject>> all;
        // The references are collected first because destroying objects changes the world's own
        // list. Destroying a parent also takes its children along, so each reference is tested
        // again before use.
        for (GameObject* go : world.AllObjects()) all.emplace_back(go);
        for (auto& go : all)
            if (go) world.DestroyImmediate(go.get());
    }

    template <class T>
    T* Unit(GameObject& go) {
        // The identifier is set in the initializer, before the unit starts and loads with it. The
        // type name gives each unit its own, which is how a filled ad is matched to its unit.
        T* unit = go.AddComponentWith<T>([](T& u) { u._adUnitId = TypeName<T>(); });
        unitNames[unit] = TypeName<T>();
        return unit;
    }
    // Gives the ad filled last for this unit, so after a reload it is the new one. Before anything
    // was filled the lookup yields 0.
    std::uint64_t HeldAd(const engine::Component* unit) { return filled[unitNames[unit]]; }

    void OpenWithUnits(Layout l) {
        // The finder stands where it is put until the body is found.
        l.points = {l.finder, {5, 0, 3}};
        Open(l);
        GameObject* go = round->CreateObject("RewardedUnits");
        interstitial = Unit<hunt::InterstitialRewardedAd>(*go);
        interstitialForTime = Unit<hunt::InterstitialRewardedAdForTime>(*go);
        rew = Unit<hunt::RewAds>(*go);
        rewForTime = Unit<hunt::RewAdsForTime>(*go);
        multiply = Unit<hunt::RewardedAdsToMultiply>(*go);
        // Gives the new components time to start and send their load requests, which FillAll then
        // finds pending.
        world.RunFrames(2);
    }
    void OpenWithUnits() { OpenWithUnits(Layout{}); }

    /// Fills every pending load of `kind` and lets the ads arrive; the ids in load order.
    std::vector<std::uint64_t> FillAll(AdKind kind) {
        std::vector<std::uint64_t> ids;
        while (ads.PendingLoads(kind) > 0) {
            ids.push_back(ads.FillLoad(kind, {"r-1", "fake"}));
            // Filling returns only the ad's id. The unit it belongs to is read back from the
            // network, and a later fill for the same unit replaces the entry.
            filled[ads.FindAd(ids.back())->adUnitId] = ids.back();
        }
        world.Step(0.02);
        return ids;
    }

    /// Puts a decision on: a body found, the crew hidden by the vote.
    void StartVote() {
        Detector(0).Killed();
        world.Step(0.02);
        // The finder being hidden is the sign that the vote is on, so the caller can rely on it
        // when this returns.
        ASSERT_TRUE(world.RunUntil([&] { return !Finder().activeSelf(); }, 2));
    }
    void RunOutOfTime() {
        // Leaves a tiny rest instead of zero, so the timer runs out by its own update and opens
        // the time panel itself.
        timer.healthBar->TimeCount = 0.001f;
        world.RunFrames(2);
        ASSERT_TRUE(timer.timePanel->activeSelf());
    }

    // Declared before the scope that installs it. Members are destroyed in reverse order, so the
    // network is uninstalled before it goes away.
    engine::ads::FakeAdNetwork ads;
    ScopedUse<engine::ads::AdNetwork> useAds{ads};
    Ref<hunt::InterstitialRewardedAd> interstitial;
    Ref<hunt::InterstitialRewardedAdForTime> interstitialForTime;
    Ref<hunt::RewAds> rew;
    Ref<hunt::RewAdsForTime> rewForTime;
    Ref<hunt::RewardedAdsToMultiply> multiply;
    std::map<const engine::Component*, std::string> unitNames;
    /// The ad filled last for each ad unit identifier.
    std::map<std::string, std::uint64_t> filled;
};

TEST_F(RewardedUnitsTest, EachUnitLoadsOneAdWhenItStarts) {
    LogCapture log;
    OpenWithUnits();
    EXPECT_EQ(ads.PendingLoads(AdKind::RewardedInterstitial), 2);
    EXPECT_EQ(ads.PendingLoads(AdKind::Rewarded), 3);
    EXPECT_EQ(log.Count("Loading the rewarded interstitial ad."), 2);
    EXPECT_EQ(log.Count("Loading the rewarded ad."), 3);
}

TEST_F(RewardedUnitsTest, TheDecisionUnitsEndAVoteOnTheFrameAfterTheReward) {
    Layout l;
    l.finder = {-5, 0, 0.5f};
    l.imposter = {-3.5f, 0, 2};
    for (int unit = 0; unit < 2; ++unit) {
        SCOPED_TRACE(unit == 0 ? "InterstitialRewardedAd" : "RewAds");
        OpenWithUnits(l);
        // Both kinds are filled in each pass, though only one unit is shown, so no load is left
        // pending when the vote starts.
        FillAll(AdKind::RewardedInterstitial);
        FillAll(AdKind::Rewarded);
        StartVote();
        const std::uint64_t id = unit == 0 ? HeldAd(interstitial.get()) : HeldAd(rew.get());
        if (unit == 0)
            interstitial->ShowRewardedInterstitialAd();
        else
            rew->ShowRewardedAd();
        ASSERT_TRUE(ads.Reward(id, {"coins", 1}));
        EXPECT_FALSE(Finder().activeSelf()) << "not before the next frame";
        world.Step(0.02);
        EXPECT_TRUE(Finder().activeSelf());
        EXPECT_FALSE(decisionPanel->activeSelf());
        EXPECT_TRUE(decision->ready());
        // The flags must be down again after the frame that used them, or the next frame would
        // apply the same reward once more.
        EXPECT_FALSE(interstitial->_InterstitialWithRewarded);
        EXPECT_FALSE(rew->_rewarded);
        // Called by hand between the passes, so the first pass's units and the ads they hold are
        // gone before new units are added.
        TearDown();
        CloseRound();
    }
}

TEST_F(RewardedUnitsTest, ADecisionRewardWithoutAVoteChangesNothing) {
    OpenWithUnits();
    FillAll(AdKind::Rewarded);
    const std::uint64_t id = HeldAd(rew.get());
    rew->ShowRewardedAd();
    ASSERT_TRUE(ads.Reward(id, {"coins", 1}));
    world.Step(0.02);
    EXPECT_FALSE(decisionPanel->activeSelf());
    EXPECT_TRUE(decision->ready());
    EXPECT_TRUE(Finder().activeSelf());
}

TEST_F(RewardedUnitsTest, TheTimeUnitsRefillTheTimerWithOrWithoutAVote) {
    Layout l;
    l.finder = {-5, 0, 0.5f};
    struct Row {
        bool interstitialUnit;
        bool vote;
    };
    // All four combinations of unit and vote.
    for (Row row : {Row{true, false}, Row{true, true}, Row{false, false}, Row{false, true}}) {
        SCOPED_TRACE(std::string(row.interstitialUnit ? "interstitial" : "rewarded") +
                     (row.vote ? " during a vote" : ""));
        OpenWithUnits(l);
        FillAll(AdKind::RewardedInterstitial);
        FillAll(AdKind::Rewarded);
        // The vote comes before the time runs out, so the reward meets both at once and has to
        // clear the decision panel and the time panel.
        if (row.vote) StartVote();
        RunOutOfTime();
        const std::uint64_t id =
            row.interstitialUnit ? HeldAd(interstitialForTime.get()) : HeldAd(rewForTime.get());
        if (row.interstitialUnit)
            interstitialForTime->ShowRewardedInterstitialAdForTime();
        else
            rewForTime->ShowRewardedAd();
        ASSERT_TRUE(ads.Reward(id, {"coins", 1}));
        world.Step(0.02);
        // Exactly 100: the refill is the last thing to touch the timer in this step.
        EXPECT_EQ(timer.healthBar->TimeCount, 100);
        EXPECT_FALSE(timer.timePanel->activeSelf());
        EXPECT_FALSE(decisionPanel->activeSelf());
        EXPECT_TRUE(Finder().activeSelf());
        // Applied once: the timer runs on from 100.
        world.Step(0.02);
        EXPECT_LT(timer.healthBar->TimeCount, 100);
        TearDown();
        CloseRound();
    }
}

TEST_F(RewardedUnitsTest, TheMultiplyRewardTriplesTheRoundOnceHoweverOftenItIsWatched) {
    Layout l;
    OpenWithUnits(l);
    // Starting from zero makes the wallet equal to what the round has paid.
    core::Wallet::LoadValue(0);
    money->MoneyInThisRound = 40;
    // Showing the win panel brings up its popup, which pays the 40 coins on the next step.
    winPanel->SetActive(true);
    world.Step(0.02);
    ASSERT_EQ(core::Wallet::GetValue(), 40);
    FillAll(AdKind::Rewarded);
    for (int watch = 0; watch < 3; ++watch) {
        const std::uint64_t id = HeldAd(multiply.get());
        multiply->ShowRewardedAdForMultiply();
        // The first reward raises 40 to 3 × 40 = 120 by paying the missing 80. The second and
        // third find the round already tripled and add nothing.
        ASSERT_TRUE(ads.Reward(id, {"coins", 1}));
        world.Step(0.02);
        EXPECT_EQ(popupMoneyText->text, "120");
        EXPECT_EQ(core::Wallet::GetValue(), 120) << "watch " << watch;
        // Closing loads the next ad.
        ads.Close(id);
        world.Step(0.02);
        // Records the new ad's id, which HeldAd returns in the next pass. The id of the closed ad
        // would no longer fit.
        FillAll(AdKind::Rewarded);
    }
}

TEST_F(RewardedUnitsTest, ARewardedInterstitialShowsOncePerSceneAndARewardedUnitReloads) {
    OpenWithUnits();
    FillAll(AdKind::RewardedInterstitial);
    FillAll(AdKind::Rewarded);
    // Created after the loads, so it holds only what showing and closing write.
    LogCapture log;
    const std::uint64_t first = HeldAd(interstitial.get());
    interstitial->ShowRewardedInterstitialAd();
    EXPECT_TRUE(log.Has("проверка"));
    ads.Close(first);
    world.RunFrames(2);
    EXPECT_EQ(ads.PendingLoads(AdKind::RewardedInterstitial), 0) << "no reload";

    const std::uint64_t second = HeldAd(rew.get());
    rew->ShowRewardedAd();
    ads.Close(second);
    world.RunFrames(2);
    // One, not three: only the unit whose ad was closed asks for another.
    EXPECT_EQ(ads.PendingLoads(AdKind::Rewarded), 1);
    EXPECT_TRUE(log.Has("Rewarded ad full screen content closed."));
}

TEST_F(RewardedUnitsTest, AFailedLoadLeavesNothingToShow) {
    OpenWithUnits();
    while (ads.PendingLoads(AdKind::Rewarded) > 0)
        ads.FailLoad(AdKind::Rewarded, engine::ads::LoadAdError{{3, "No fill.", "fake"}, {}});
    LogCapture log;
    world.Step(0.02);
    // The text is the beginning of the message, one for each of the three rewarded units.
    EXPECT_EQ(log.Count("Rewarded ad failed to load an ad with error : "), 3);
    EXPECT_FALSE(rew->rewardedAd);
    // Showing a unit that holds no ad must pass quietly and must not raise the reward flag.
    rew->ShowRewardedAd();
    multiply->ShowRewardedAdForMultiply();
    world.Step(0.02);
    EXPECT_FALSE(rew->_rewarded);
}

}  // namespace
