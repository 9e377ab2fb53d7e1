/*
 * Follows a hunt round from a noticed body to the outcome of the vote, and then to the end of the
 * round. Many tests open a layout, kill crewmember 0 through its detector and step the world;
 * crewmember 1 then reports the body, the decision rolls, and the panel's clips hide the crew and
 * either bring it back or open the continue offer. The others call the decision or a continue
 * component directly, so that one stage can be checked without the walk and the clips before it.
 * The roll, the offers and the timer share the decision's ready state, which several tests check
 * at their end.
 */
#include <string>

#include "engine/base/log.h"
#include "games/hub_hunt/hunt/ejection_end.h"
#include "games/hub_hunt/hunt/round_end.h"
#include "vote_fixture.h"

namespace {

using namespace hunttest;

// ---- the vision ---------------------------------------------------------------------------------

TEST_F(VoteTest, ABodySeenAtFiveDrawsTheCrewmemberWhichOpensTheVoteWithinTwo) {
    Open();
    Detector(0).Killed();
    // One step is enough for the body to become the finder's destination. The vote waits until the
    // finder has walked close.
    world.Step(0.02);
    EXPECT_EQ(Crew(1).movePositionTransform.get(), &Body());
    EXPECT_FALSE(decisionPanel->activeSelf());

    ASSERT_TRUE(world.RunUntil([&] { return decisionPanel->activeSelf(); }, 5));
    // The finder starts 5 away and the panel opens as soon as the distance drops below 2, so it
    // must be found just under 2. The bound of 1.9 catches a vote that opens late.
    EXPECT_LT(FinderToBody(), 2.0f);
    EXPECT_GT(FinderToBody(), 1.9f);
    EXPECT_FALSE(decision->ready());
}

// One placement of finder and body. `yaw` turns the finder about the vertical axis in degrees,
// with 0 facing +z and 90 facing +x. `distance` is the range given to its vision, and `seen` tells
// whether the body must become its destination.
struct SightCase {
    std::string name;
    Vector3 finder;
    float yaw;
    Vector3 body;
    int distance;
    bool seen;
};

class SightTest : public VoteTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(SightTest, TheFanSeesOnlyUnhiddenBodiesCloserThanItsDistance) {
    const SightCase& c = GetParam();
    Layout l;
    l.finder = c.finder;
    l.finderYaw = c.yaw;
    l.body = c.body;
    // The finder's own place is the map's single task point, so it has no reason to walk off and
    // change the distance or the angle before the check.
    l.points = {c.finder};
    Open(l);
    // Set before the kill, so that the first look at the body already uses this range.
    Vision(1).distance = c.distance;
    Detector(0).Killed();
    world.Step(0.02);
    EXPECT_EQ(Crew(1).movePositionTransform.get() == &Body(), c.seen);
}

// The range is exclusive: with 5, a body exactly 5 away is missed and one 4.9 away (z from -3 to
// 1.9) is seen. The two angled bodies are both 5 away, at offsets of (2.5, 4.33) and (3.54, 3.54),
// so with a range of 33 the angle alone decides.
INSTANTIATE_TEST_SUITE_P(
    Vision, SightTest,
    ::testing::Values(SightCase{"AheadAtFive", {-5, 0, -3}, 0, {-5, 0, 2}, 33, true},
                      SightCase{"AtTheDistance", {-5, 0, -3}, 0, {-5, 0, 2}, 5, false},
                      SightCase{"JustInside", {-5, 0, -3}, 0, {-5, 0, 1.9f}, 5, true},
                      SightCase{"BehindTheWall", {-3, 0, 3}, 90, {3, 0, 3}, 33, false},
                      SightCase{"BesideTheWall", {-3, 0, -2}, 90, {3, 0, -2}, 33, true},
                      // 30 degrees off is inside the fan, 45 beyond its outermost ray at 35.
                      SightCase{"ThirtyDegreesOff", {-5, 0, -3}, 0, {-2.5f, 0, 1.33f}, 33, true},
                      SightCase{
                          "FortyFiveDegreesOff", {-5, 0, -3}, 0, {-1.46f, 0, 0.54f}, 33, false},
                      SightCase{"Behind", {-5, 0, 2}, 0, {-5, 0, -3}, 33, false}),
    [](const auto& info) { return info.param.name; });

// Where the imposter stands relative to a body at (-5, 0, 2). `inVent` hides the imposter's body
// object, and `ejected` is the result the vote must have.
struct ImposterCase {
    std::string name;
    Vector3 imposter;
    bool inVent;
    bool ejected;
};

class ImposterCheckTest : public VoteTest, public ::testing::WithParamInterface<ImposterCase> {};

TEST_P(ImposterCheckTest, AnImposterShownWithinTwoOfTheBodyIsEjected) {
    const ImposterCase& c = GetParam();
    Layout l;
    // At z = 0.5 the finder is 1.5 from the body at z = 2, already inside the 2 that opens the
    // vote, so a single step after the kill is enough.
    l.finder = {-5, 0, 0.5f};
    l.points = {l.finder};
    l.imposter = c.imposter;
    Open(l);
    if (c.inVent) imposter.body->SetActive(false);
    LogCapture log;
    Detector(0).Killed();
    world.Step(0.02);
    ASSERT_TRUE(decisionPanel->activeSelf());
    // The first roll of a round survives, so an ejection here can come only from the imposter
    // standing near the body.
    EXPECT_EQ(decision->Survive, !c.ejected);
    // The message for a survived vote contains the ejection's word as well, so it has to be ruled
    // out by its extra word.
    EXPECT_EQ(log.Has("ВЫКИНУЛИ") && !log.Has("МОЖЕТ"), c.ejected);
    // A survived roll costs 0.07 of the chance; an ejection none.
    EXPECT_FLOAT_EQ(decision->probability, c.ejected ? 1.0f : 0.93f);
    EXPECT_EQ(decisionPanel->GetComponent<Animator>()->GetBool("Survived"), !c.ejected);
}

// Unlike the sight range, this limit is inclusive: from x = -5 to -3 is exactly 2, and that
// imposter is ejected. The one in a vent is only 1.5 away and still goes unnoticed.
INSTANTIATE_TEST_SUITE_P(Vision, ImposterCheckTest,
                         ::testing::Values(ImposterCase{"Beside", {-3.5f, 0, 2}, false, true},
                                           ImposterCase{"AtTwo", {-3, 0, 2}, false, true},
                                           ImposterCase{"InAVent", {-3.5f, 0, 2}, true, false},
                                           ImposterCase{"Far", {5, 0, 2}, false, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(VoteTest, ABodyOpensTheVoteOnceWhileTheCrewmemberStaysBesideIt) {
    Layout l;
    l.finder = {-5, 0, 0.5f};
    l.points = {l.finder, {5, 0, 3}};
    Open(l);
    LogCapture log;
    Detector(0).Killed();
    // Shorter than the half second after which a found body hides, so the body lies beside the
    // finder during all of these steps and could be reported again.
    world.RunFor(0.4);
    EXPECT_EQ(Played(hub_hunt::kHuntSounds.KillBodyFound), 1);
    EXPECT_EQ(log.Count("МОЖЕТ НЕ ВЫКИНУЛИ"), 1);
    // Ended at once, a second decision could be made: the reported body does not ask again.
    decision->OnAnimationSurviveEnd();
    world.RunFor(0.05);
    EXPECT_FALSE(decisionPanel->activeSelf());
    EXPECT_EQ(Played(hub_hunt::kHuntSounds.KillBodyFound), 1);
}

TEST_F(VoteTest, TheFoundBodyHidesHalfASecondLaterEvenWhenTheFinderIsHidden) {
    Layout l;
    l.finder = {-5, 0, 0.5f};
    l.points = {l.finder, {5, 0, 3}};
    Open(l);
    Detector(0).Killed();
    world.Step(0.02);
    ASSERT_TRUE(decisionPanel->activeSelf());
    Finder().SetActive(false);
    // The body must still show 0.46 s after the vote opened and be gone at 0.56 s, which brackets
    // the half second from both sides.
    world.RunFor(0.46);
    EXPECT_TRUE(Body().activeSelf());
    world.RunFor(0.1);
    EXPECT_FALSE(Body().activeSelf());
    // The body keeps its place in the list the win check counts.
    EXPECT_EQ(Vision(1).target.size(), 1u);
}

// ---- the vote's outcomes through the panel's animation events -----------------------------------

TEST_F(VoteTest, TheSurviveOutcomeHidesTheCrewAndBringsItBackWalking) {
    Layout l;
    l.finder = {-5, 0, 0.5f};
    Open(l);
    Detector(0).Killed();
    world.Step(0.02);
    ASSERT_TRUE(decisionPanel->activeSelf());
    // The panel's clip hides the crew partway through, so the test waits for that event instead of
    // counting steps.
    ASSERT_TRUE(world.RunUntil([&] { return !Finder().activeSelf(); }, 2));
    // Hidden after the body went and the crew took new task points.
    EXPECT_FALSE(Body().activeSelf());
    EXPECT_NE(Crew(1).movePositionTransform.get(), &Body());
    // The sound belongs to a later event of the clip. Counting it here and again after the crew is
    // back fixes the order of the two.
    EXPECT_EQ(Played(hub_hunt::kHuntSounds.SurviveSound), 0);

    ASSERT_TRUE(world.RunUntil([&] { return Finder().activeSelf(); }, 4));
    EXPECT_EQ(Played(hub_hunt::kHuntSounds.SurviveSound), 1);
    EXPECT_EQ(Played(hub_hunt::kHuntSounds.EjectSound), 0);
    EXPECT_FALSE(decisionPanel->activeSelf());
    EXPECT_FALSE(continuePanel->activeSelf());
    EXPECT_TRUE(decision->ready());
    EXPECT_TRUE(decision->Survive);
    EXPECT_FALSE(Crew(1)._StopNPC);
}

TEST_F(VoteTest, TheEjectOutcomeOffersTheContinueWhichBringsTheCrewBack) {
    Layout l;
    l.finder = {-5, 0, 0.5f};
    // This is 1.5 from the body, which turns the first roll, otherwise survived, into an ejection.
    l.imposter = {-3.5f, 0, 2};
    Open(l);
    Detector(0).Killed();
    world.Step(0.02);
    ASSERT_TRUE(world.RunUntil([&] { return continuePanel->activeSelf(); }, 4));
    EXPECT_EQ(Played(hub_hunt::kHuntSounds.EjectSound), 1);
    EXPECT_FALSE(Finder().activeSelf());
    // The decision panel stays open under the offer and the crew stays hidden. The continue has to
    // undo both and also put `Survive` back to true, or the next vote would start from the old
    // result.
    EXPECT_TRUE(decisionPanel->activeSelf());

    freeContinue->ClickCountinue("Decision");
    EXPECT_TRUE(Finder().activeSelf());
    EXPECT_FALSE(continuePanel->activeSelf());
    EXPECT_FALSE(decisionPanel->activeSelf());
    EXPECT_TRUE(decision->ready());
    EXPECT_TRUE(decision->Survive);
}

// An ejection left to its countdown ends the round on the lost panel; a continue goes on, and a
// round already ended stays as it ended.
TEST_F(VoteTest, AnEjectionEndsOnTheLostPanelOnlyWhenTheContinueRunsOutInARunningRound) {
    // `continues` takes the offer, `won` shows an end panel while the offer is still open, and
    // `lost` tells whether the lost panel must follow.
    struct Case {
        const char* name;
        bool continues;
        bool won;
        bool lost;
    };
    for (const Case& c :
         {Case{"left to the countdown", false, false, true}, Case{"continued", true, false, false},
          Case{"after the round ended", false, true, false}}) {
        SCOPED_TRACE(c.name);
        Layout l;
        l.finder = {-5, 0, 0.5f};
        l.imposter = {-3.5f, 0, 2};
        Open(l);
        // The round's end panel here is one of the test's own.
        GameObject* collected = round->CreateObject("CollectedPanel");
        collected->SetActive(false);
        auto* ending = world.FindObjectOfType<hunt::EjectionEnd>();
        ASSERT_NE(ending, nullptr);
        // With the list reduced to this one inactive panel, activating it is what marks the round
        // as ended for this component.
        ending->endPanels = {collected};
        Detector(0).Killed();
        ASSERT_TRUE(world.RunUntil([&] { return continuePanel->activeSelf(); }, 4));
        world.Step(0.02);
        EXPECT_FALSE(lostPanel->activeSelf());
        if (c.continues) freeContinue->ClickCountinue("Decision");
        if (c.won) collected->SetActive(true);
        // Closed by its countdown; the lost panel waits out the grace after that.
        ASSERT_TRUE(world.RunUntil([&] { return !continuePanel->activeSelf(); }, 4));
        // Stops 0.1 s before the grace is over, where the lost panel must still be closed in each
        // case. The next 0.2 s go 0.1 s past it.
        world.RunFor(hunt::EjectionEnd::kGrace - 0.1);
        EXPECT_FALSE(lostPanel->activeSelf());
        world.RunFor(0.2);
        EXPECT_EQ(lostPanel->activeSelf(), c.lost);
        // Only a continue finishes the decision. An offer that runs out leaves it not ready, even
        // when the round had already ended.
        EXPECT_EQ(decision->ready(), c.continues);
        // Each pass opens a round of its own, so this one has to be closed before the next `Open`.
        CloseRound();
    }
}

// ---- the roll ---------------------------------------------------------------------------------

TEST_F(VoteTest, EachSurvivedRollLowersTheChanceAndANegativeChanceAlwaysEjects) {
    Open();
    bool sawEject = false;
    // The chance starts at 1 and loses 0.07 with each survived roll: 14 of them leave 0.02 and a
    // 15th leaves -0.05, after which no roll may survive. An ejection leaves the chance as it is,
    // so the 40 rolls are a mix of both.
    for (int i = 0; i < 40; ++i) {
        const float before = decision->probability;
        decision->MakeADicision();
        if (i == 0) {
            EXPECT_TRUE(decision->Survive) << "the first roll of a round survives";
        }
        if (decision->Survive) {
            EXPECT_FLOAT_EQ(decision->probability, before - 0.07f);
        } else {
            sawEject = true;
            EXPECT_EQ(decision->probability, before);
        }
        if (before < 0) {
            EXPECT_FALSE(decision->Survive);
        }
        // Makes the decision ready again, also after an ejection. Without it the next call would
        // fall into a running decision, make no roll and leave the chance unchanged.
        decision->OnAnimationSurviveEnd();
    }
    EXPECT_TRUE(sawEject);
    // This takes at least 13 survived rolls, since 1 - 13 x 0.07 = 0.09.
    EXPECT_LT(decision->probability, 0.1f);
}

TEST_F(VoteTest, ACallDuringADecisionMakesNoRoll) {
    Open();
    decisionPanel->SetActive(true);
    LogCapture log;
    decision->MakeADicision();
    const float after = decision->probability;
    const bool survived = decisionPanel->GetComponent<Animator>()->GetBool("Survived");
    decision->Survive = !decision->Survive;
    // The animator's flag is turned against the rolled result, so that a second call writing the
    // flag again can be noticed.
    decisionPanel->GetComponent<Animator>()->SetBool("Survived", !survived);
    decision->MakeADicision();
    EXPECT_EQ(decision->probability, after);
    EXPECT_EQ(Played(hub_hunt::kHuntSounds.KillBodyFound), 1);
    // The messages of both outcomes contain this word, so a count of 1 means one roll, whichever
    // way it went.
    EXPECT_EQ(log.Count("ВЫКИНУЛИ"), 1);
    EXPECT_EQ(decisionPanel->GetComponent<Animator>()->GetBool("Survived"), !survived);
}

// ---- the analytics of the outcomes --------------------------------------------------------------

struct KilledCase {
    int pay;
    int money;
    int killed;
};

class KilledPersonsTest : public VoteTest, public ::testing::WithParamInterface<KilledCase> {};

TEST_P(KilledPersonsTest, TheEjectionReportsTheKillsAndTheTimeLeft) {
    const KilledCase& c = GetParam();
    Open();
    money->_payForKill = c.pay;
    money->MoneyInThisRound = c.money;
    timer.healthBar->TimeCount = 42.5f;
    // The outcomes are reported only while this flag is set, so it has to be on before the call.
    Analytics::GameAnalytics::_canUseAnalytics = true;
    // Calls the method of the clip's event directly, which tests the report without holding a vote
    // first.
    decision->AnimationEjectSound();
    const analytics::AnalyticsEvent* e = Event("End_Level");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Param(*e, "Scene_Name")->text(), "Hunt");
    EXPECT_EQ(Param(*e, "Result")->text(), "Ejected");
    EXPECT_EQ(Param(*e, "Kiled_Persons")->number(), c.killed);
    EXPECT_EQ(Param(*e, "Time_Until_end_Game")->text(), "42.5");
    EXPECT_EQ(Played(hub_hunt::kHuntSounds.EjectSound), 1);
}

// The number of kills is derived from the money: 75 at 25 a kill gives 3. With a payment of 0
// there is nothing to divide by, and the report must say 0 even when 50 was earned.
INSTANTIATE_TEST_SUITE_P(Vote, KilledPersonsTest,
                         ::testing::Values(KilledCase{25, 75, 3}, KilledCase{25, 0, 0},
                                           KilledCase{0, 0, 0}, KilledCase{0, 50, 0}));

TEST_F(VoteTest, TheSurvivalReportsTheContinueAndTheSimpleAd) {
    Open();
    Analytics::GameAnalytics::_canUseAnalytics = true;
    decision->AnimationSurviveSound();
    const analytics::AnalyticsEvent* e = Event("Continue_Level");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Param(*e, "Result")->text(), "Survive");
    EXPECT_EQ(Param(*e, "Iteration")->number(), 0);
    ASSERT_NE(Event("Show_Simple_Ad"), nullptr);
    EXPECT_TRUE(Event("Show_Simple_Ad")->parameters.empty());
}

TEST_F(VoteTest, WithoutTheFlagTheOutcomesReportNothing) {
    Open();
    // Drops whatever opening the round recorded, so that only the two calls below are judged.
    analytics.events.clear();
    decision->AnimationSurviveSound();
    decision->AnimationEjectSound();
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_EQ(Played(hub_hunt::kHuntSounds.SurviveSound), 1);
}

// ---- the free continue ------------------------------------------------------------------------

TEST_F(VoteTest, TheFreeContinueClosesOnItsHundredAndSixtySecondStepEachTimeItShows) {
    Open();
    // The second showing proves that the count starts over. The panel must be open after step 161
    // and closed after step 162, which is 3.24 s at 0.02 s a step.
    for (int showing = 0; showing < 2; ++showing) {
        continuePanel->SetActive(true);
        for (int i = 1; i < 162; ++i) {
            world.Step(0.02);
            ASSERT_TRUE(continuePanel->activeSelf()) << "showing " << showing << " step " << i;
        }
        world.Step(0.02);
        EXPECT_FALSE(continuePanel->activeSelf()) << "showing " << showing;
        // A countdown that runs out leaves the fill at 1, while a click on the continue puts it
        // back to 0.
        EXPECT_EQ(continueFill->fillAmount(), 1.0f);
    }
}

// The ad offer's countdown on the same panel: it restarts with each showing, and taking the offer
// closes the panel, reporting the tap only while the analytics flag is set.
TEST_F(VoteTest, TheAdOffersCountdownRestartsOnEachShowingAndItsButtonClosesThePanel) {
    Open();
    auto* offer = continuePanel->GetComponent<hunt::ContinueScript>();
    ASSERT_NE(offer, nullptr);
    continuePanel->SetActive(true);
    // 100 steps stay below the 162 at which the free continue closes this same panel, so the offer
    // is still counting when its fill is read.
    for (int i = 0; i < 100; ++i) world.Step(0.02);
    EXPECT_NEAR(offer->Time->fillAmount(), 100 * hunt::Free_Continue_Script::kFillPerStep, 1e-3f);
    continuePanel->SetActive(false);
    continuePanel->SetActive(true);
    EXPECT_EQ(offer->Time->fillAmount(), 0.0f) << "a new showing starts from empty";

    for (bool flag : {false, true}) {
        Analytics::GameAnalytics::_canUseAnalytics = flag;
        // Each pass must judge only the events of its own tap.
        analytics.events.clear();
        continuePanel->SetActive(true);
        world.RunFor(1);
        offer->ClickCountinue();
        EXPECT_FALSE(continuePanel->activeSelf()) << flag;
        EXPECT_EQ(offer->Time->fillAmount(), 0.0f) << flag;
        EXPECT_EQ(Event("Revarded_Continue_Button_Clicked") != nullptr, flag);
        if (flag) {
            EXPECT_TRUE(Event("Revarded_Continue_Button_Clicked")->parameters.empty());
        }
    }
}

TEST_F(VoteTest, TheDecisionContinueWithoutADecisionOnlyClosesThePanel) {
    Open();
    continuePanel->SetActive(true);
    world.RunFor(1);
    // No decision is running here, so the click has no vote to end. It still has to close the
    // offer and empty its fill.
    freeContinue->ClickCountinue("Decision");
    EXPECT_FALSE(continuePanel->activeSelf());
    EXPECT_FALSE(decisionPanel->activeSelf());
    EXPECT_EQ(continueFill->fillAmount(), 0.0f);
}

TEST_F(VoteTest, TheTimeContinueRefillsTheTimerAndHidesTheTimeOverPanel) {
    Open();
    world.RunFor(3);
    // 3 s take 1 off the count of 100, so a full timer lasts about 300 s.
    EXPECT_NEAR(timer.healthBar->TimeCount, 99, 0.01);
    // A step of 0.02 s takes about 0.0067 off the count, more than is left here, so the time runs
    // out at once.
    timer.healthBar->TimeCount = 0.004f;
    world.RunFrames(2);
    ASSERT_TRUE(timer.timePanel->activeSelf());
    const float stopped = timer.healthBar->TimeCount;
    world.RunFor(1);
    EXPECT_EQ(timer.healthBar->TimeCount, stopped);
    timer.timeOver->ShowContinuePanel();
    ASSERT_TRUE(timeContinuePanel->activeSelf());

    timeFreeContinue->ClickCountinue("Time");
    EXPECT_EQ(timer.healthBar->TimeCount, 100);
    EXPECT_FALSE(timer.timePanel->activeSelf());
    // The panel itself stays; without a decision showing the decision stays as it was.
    EXPECT_TRUE(timeContinuePanel->activeSelf());
    EXPECT_FALSE(decisionPanel->activeSelf());
    EXPECT_TRUE(decision->ready());
    // The refilled timer must also run again, not just show a full count.
    world.Step(0.02);
    EXPECT_LT(timer.healthBar->TimeCount, 100);
}

TEST_F(VoteTest, TheTimeContinueAlsoEndsAVoteThatIsShowing) {
    Layout l;
    l.finder = {-5, 0, 0.5f};
    Open(l);
    Detector(0).Killed();
    world.Step(0.02);
    // Waits until the clip has hidden the crew, so that the continue has something to bring back.
    ASSERT_TRUE(world.RunUntil([&] { return !Finder().activeSelf(); }, 2));
    // The clock runs on during the vote.
    EXPECT_LT(timer.healthBar->TimeCount, 100);
    timeFreeContinue->ClickCountinue("Time");
    EXPECT_TRUE(Finder().activeSelf());
    EXPECT_FALSE(decisionPanel->activeSelf());
    EXPECT_TRUE(decision->ready());
}

// ---- the end of the round ---------------------------------------------------------------------

TEST_F(VoteTest, AfterAWinNoVoteIsHeldAndTheTimerNeverRunsOut) {
    Layout l;
    // Without the third crewmember one kill leaves a single one alive, and that wins the round.
    l.crew = 2;
    Open(l);
    world.Step(0.02);
    Touch(0);
    ASSERT_TRUE(ClickKill());
    ASSERT_TRUE(winPanel->activeSelf());
    // Read after the win, since the timer has to stand still from this moment on.
    const float left = timer.healthBar->TimeCount;

    // The finder had the body in sight; past the round's whole length nothing more happens.
    world.RunFor(310);
    EXPECT_FALSE(decisionPanel->activeSelf());
    EXPECT_TRUE(decision->ready());
    EXPECT_EQ(Played(hub_hunt::kHuntSounds.KillBodyFound), 0);
    EXPECT_EQ(timer.healthBar->TimeCount, left);
    EXPECT_FALSE(timer.timePanel->activeSelf());
    EXPECT_FALSE(continuePanel->activeSelf());
    EXPECT_FALSE(lostPanel->activeSelf());
    EXPECT_TRUE(winPanel->activeSelf());
    EXPECT_TRUE(parts.end->ended());
}

TEST_F(VoteTest, CollectingAfterTimeIsUpEndsTheRoundAndClosesTheTimeOverPanel) {
    Open();
    timer.healthBar->TimeCount = 0.004f;
    world.RunFrames(2);
    ASSERT_TRUE(timer.timePanel->activeSelf());
    // The click goes through the button itself, so its wiring is tested together with what it
    // does.
    ASSERT_TRUE(EventSystem::Current().ClickByName("TimeOverCollect").ok());
    EXPECT_TRUE(parts.ends.roundMoney->activeSelf());
    EXPECT_FALSE(timer.timePanel->activeSelf());

    // A body found later opens no vote, and the timer stays where it stopped.
    const float left = timer.healthBar->TimeCount;
    Detector(0).Killed();
    world.RunFor(10);
    EXPECT_FALSE(decisionPanel->activeSelf());
    EXPECT_EQ(timer.healthBar->TimeCount, left);
    EXPECT_FALSE(timer.timePanel->activeSelf());
    EXPECT_TRUE(parts.ends.roundMoney->activeSelf());
}

}  // namespace
