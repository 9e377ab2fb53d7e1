/*
 * Plays kills in a full round to check the chain from contact to consequences. Moving the imposter
 * onto a crewmember and stepping the world begins a contact, which sets the kill target and turns
 * the button on. Clicking the button makes the body, pays, tells the crew, halts the imposter and
 * starts the cool-down. Contacts change only when the world steps, so each move is followed by a
 * step, and a second kill has to wait for the cool-down to end.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/base/log.h"
#include "engine/character/third_person_controller.h"
#include "hunt_fixture.h"

namespace {

using namespace hunttest;

/// Crewmembers standing still (no task points) well apart, so each kill is set up by hand.
class KillTest : public HuntTest {
protected:
    // Opens a round with 100 coins stored and the eat need at 0.8. The profile has to be stored
    // and loaded before the round is built.
    void Open(int crewSize, float coolDown = 10) {
        StoreProfile(100, 0.8f);
        LoadProfile();
        MapOptions o;
        o.crew = crewSize;
        // Without task points the crew has nowhere to walk to, so the places set below still hold
        // when a test touches someone.
        o.points = {};
        o.killCoolDown = coolDown;
        // Five to a row, 3 apart: crewmember 0 stands at (-6, 0, -3), 4 at (6, 0, -3), and 5
        // begins the second row at (-6, 0, 1).
        for (int i = 0; i < crewSize; ++i)
            o.starts.push_back({-6.0f + 3.0f * static_cast<float>(i % 5), 0, i < 5 ? -3.0f : 1.0f});
        OpenRound(o);
        world.Step(0.02);
    }
    bool ButtonOn() const { return killButton->interactable; }
    /// Touches crewmember `i`, presses the kill button and steps away.
    void KillCrew(int i) {
        // A failed ASSERT in here returns only from this helper, and the calling test runs on.
        // Stepping away at the end matters too, since the next Touch needs a contact that begins
        // anew.
        Touch(i);
        ASSERT_TRUE(ButtonOn()) << "crewmember " << i;
        ASSERT_TRUE(ClickKill());
        Leave();
    }

    LogCapture log;
};

TEST_F(KillTest, TouchingALivingCrewmemberTurnsTheButtonOnAndLeavingTurnsItOff) {
    Open(2);
    EXPECT_FALSE(ButtonOn());
    EXPECT_EQ(coolDownText->text, "");
    Touch(0);
    EXPECT_TRUE(ButtonOn());
    EXPECT_EQ(kill->playerKillDetector, &Detector(0));
    Leave();
    EXPECT_FALSE(ButtonOn());
    EXPECT_EQ(kill->playerKillDetector, nullptr);
    // Neither the touching nor the leaving of a body counts.
    Detector(1).Killed();
    Touch(1);
    EXPECT_FALSE(ButtonOn());
    EXPECT_EQ(kill->playerKillDetector, nullptr);
}

// The target is set when a contact begins and dropped when one ends, without looking for others
// still in reach. Crewmember 1 therefore stays alive and untargeted although the imposter is still
// touching it.
TEST_F(KillTest, OneOfTwoInReachLeavingTurnsTheButtonOffUntilTheNextContactBegins) {
    Open(3);
    // Crewmembers 0 and 1 both in reach of a point between them.
    Crew(1).transform().SetPosition({-5.2f, 0, -3});
    // 0.4 from each of the two, at x = -6 and x = -5.2.
    ImposterObject().transform().SetPosition({-5.6f, 0, -3});
    world.Step(0.02);
    ASSERT_TRUE(ButtonOn());
    Crew(0).transform().SetPosition({-6, 0, 3});
    world.Step(0.02);
    EXPECT_FALSE(ButtonOn());
    // More frames with the same contact do not bring the button back.
    world.RunFrames(10);
    EXPECT_FALSE(ButtonOn());
    EXPECT_FALSE(ClickKill());
    EXPECT_TRUE(Detector(1).isAlive);
    // Another crewmember coming into reach makes it the target.
    Crew(2).transform().SetPosition({-5.6f, 0, -2.6f});
    world.Step(0.02);
    EXPECT_TRUE(ButtonOn());
    EXPECT_EQ(kill->playerKillDetector, &Detector(2));
}

TEST_F(KillTest, AVentInReachIsNoticedAndLeftInTheLog) {
    Open(1);
    GameObject* vent = round->CreateObject("Vent");
    vent->SetTag("Vent");
    vent->transform().SetPosition({3, 0, 3});
    vent->AddComponentWith<BoxCollider>([](BoxCollider& b) {
        b.isTrigger = true;
        b.size = {1.4f, 1, 0.9f};
    });
    // The vent's box reaches to z = 3.45, so the imposter's centre is just outside and its own
    // width makes the contact.
    ImposterObject().transform().SetPosition({3, 0, 3.5f});
    world.Step(0.02);
    EXPECT_EQ(log.Count(LogLevel::Info, "OKOLO VENTELACII"), 1);
    // Staying in reach must add no further lines: the message belongs to the beginning of the
    // contact.
    world.RunFrames(5);
    EXPECT_EQ(log.Count("OKOLO VENTELACII"), 1);
    EXPECT_FALSE(log.Has("USHOL OT VENTELACII"));
    Leave();
    EXPECT_EQ(log.Count(LogLevel::Info, "USHOL OT VENTELACII"), 1);
    EXPECT_FALSE(ButtonOn());
}

TEST_F(KillTest, TheKillMakesABodyPaysAndTellsTheLivingCrew) {
    Open(4);
    SoundEvents::Clear();
    KillCrew(0);  // an earlier victim
    // Just longer than the ten-second cool-down, or the second click would do nothing.
    world.RunFor(10.1);
    Touch(2);
    ASSERT_TRUE(ClickKill());

    hunt::PlayerKillDetector& victim = Detector(2);
    EXPECT_FALSE(victim.isAlive);
    EXPECT_EQ(victim.gameObject().tag(), "Dead");
    EXPECT_TRUE(victim.GetComponent<Animator>()->GetBool("Killed"));
    EXPECT_FALSE(victim.GetComponent<NavMeshAgent>()->enabled());
    EXPECT_EQ(log.Count(LogLevel::Info, "Killed"), 2);

    // Only those alive at the kill get the body, after the earlier one.
    for (int i : {1, 3}) {
        ASSERT_EQ(Vision(i).target.size(), 2u) << i;
        EXPECT_EQ(Vision(i).target[0], &Crew(0).gameObject());
        EXPECT_EQ(Vision(i).target[1], &victim.gameObject());
    }
    EXPECT_EQ(Vision(0).target.size(), 0u);
    // Crewmember 2 was alive at the first kill and so holds that body, but not its own.
    EXPECT_EQ(Vision(2).target.size(), 1u);

    // Two kills at 25 coins and 100 XP each.
    EXPECT_EQ(money->MoneyInThisRound, 50);
    EXPECT_EQ(money->XP_In_this_round, 200);
    ASSERT_TRUE(StoredEat().has_value());
    // The two kills together take 0.2 from the stored 0.8.
    EXPECT_NEAR(*StoredEat(), 0.6f, 1e-5f);
    EXPECT_EQ(SoundEvents::Count(hub_hunt::kHuntSounds.PlayerKill), 2);
    // The kill sound is placed at the origin, not at the victim.
    EXPECT_EQ(SoundEvents::Records().back().position, Vector3::zero());
}

TEST_F(KillTest, TheImposterStandsStillForHalfASecondAfterAKill) {
    Open(2);
    Touch(0);
    auto* animator = ImposterObject().GetComponent<Animator>();
    // A speed other than zero is set first, so that the zero after the click can only come from
    // the kill.
    animator->SetFloat("Speed", 3);
    ASSERT_TRUE(ClickKill());
    EXPECT_EQ(animator->GetFloat("Speed"), 0);
    EXPECT_FALSE(imposter.walker->enabled());
    EXPECT_TRUE(animator->GetBool("Hit"));
    const double at = world.time().time;
    // The two seconds are only an upper limit for the wait. The measured time is checked below, to
    // within about one 0.02 step.
    ASSERT_TRUE(world.RunUntil([&] { return imposter.walker->enabled(); }, 2));
    EXPECT_NEAR(world.time().time - at, 0.5, 0.021);
    // The lunge played and its end event cleared the trigger.
    world.RunFor(0.5);
    EXPECT_FALSE(animator->GetBool("Hit"));
}

// Each row lists the text and fill right after the kill and then after each one-second tick. The
// fill is the part of the cool-down that has passed: of 2.5 seconds, 1.5 remain after one tick,
// giving 1 - 1.5 / 2.5 = 0.4. At the end the text is cleared and the fill returns to 0.
TEST_F(KillTest, CoolDownCountsDownTheTextAndFillsTheImage) {
    struct Case {
        float coolDown;
        std::vector<std::string> texts;  // at the kill, then after each second
        std::vector<float> fills;
    };
    const Case cases[] = {
        {10,
         {"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", ""},
         {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 0}},
        {3, {"3", "2", "1", ""}, {0, 1.0f / 3, 2.0f / 3, 0}},
        // Not a whole number of seconds: it still ends, after the second that passes 0.
        {2.5f, {"2.5", "1.5", "0.5", ""}, {0, 0.4f, 0.8f, 0}},
        {0.5f, {"0.5", ""}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cool-down " << c.coolDown);
        Open(2, c.coolDown);
        Touch(0);
        ASSERT_TRUE(ClickKill());
        std::vector<std::string> texts{coolDownText->text};
        std::vector<float> fills{killFill->fillAmount()};
        EXPECT_FALSE(kill->canKill);
        for (std::size_t step = 1; step < c.texts.size(); ++step) {
            std::string before = coolDownText->text;
            // Waits for the text to change instead of a fixed second, so small frame errors don't
            // add up over ten ticks. A tick that takes longer than 1.05 seconds fails.
            ASSERT_TRUE(world.RunUntil([&] { return coolDownText->text != before; }, 1.05));
            texts.push_back(coolDownText->text);
            fills.push_back(killFill->fillAmount());
        }
        EXPECT_EQ(texts, c.texts);
        ASSERT_EQ(fills.size(), c.fills.size());
        for (std::size_t i = 0; i < fills.size(); ++i) EXPECT_NEAR(fills[i], c.fills[i], 1e-5f);
        EXPECT_TRUE(kill->canKill);
        // The next row opens its own round in the same world, so this one has to be unloaded
        // first.
        CloseRound();
    }
}

TEST_F(KillTest, ACrewmemberTouchedDuringTheCoolDownIsTakenWhenItEnds) {
    Open(3);
    KillCrew(0);
    world.RunFor(3);
    // The contact begins during the cool-down: the target is remembered at once, but the button
    // stays off until killing is allowed again.
    Touch(1);
    EXPECT_FALSE(ButtonOn());
    EXPECT_EQ(kill->playerKillDetector, &Detector(1));
    EXPECT_FALSE(ClickKill());
    // About seven seconds of the ten are left here, so eight are enough.
    ASSERT_TRUE(world.RunUntil([&] { return kill->canKill; }, 8));
    EXPECT_TRUE(ButtonOn());
    EXPECT_EQ(coolDownText->text, "");
}

TEST_F(KillTest, TheBodyAsTheLastTargetKeepsTheButtonOffAfterTheCoolDown) {
    Open(3);
    Touch(0);
    ASSERT_TRUE(ClickKill());
    // The imposter stays next to the body all along.
    ASSERT_TRUE(world.RunUntil([&] { return kill->canKill; }, 11));
    world.RunFrames(5);
    EXPECT_FALSE(ButtonOn());
    // The contact never ended, so the dead crewmember is still the target. The button has to look
    // at whether the target lives, not only at whether there is one.
    EXPECT_EQ(kill->playerKillDetector, &Detector(0));
}

// Each row spoils the target in a different way after it was set. A refused kill must leave no
// trace: no cool-down, pay, sound, halted walker or body reported to the crew.
TEST_F(KillTest, KillIgnoresAMissingDeadOrHiddenTarget) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"no target", [this] { kill->DisableKilling(); }},
        {"a body", [this] { Detector(0).isAlive = false; }},
        {"a hidden crewmember", [this] { Crew(0).gameObject().SetActive(false); }},
        {"a destroyed crewmember", [this] { world.DestroyImmediate(&Crew(0).gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundEvents::Clear();
        Open(3);
        Touch(0);
        kill->EnableKilling(&Detector(0));
        c.prepare();
        // Called directly, because a click could be stopped by the button being off and would then
        // not reach the check inside Kill.
        kill->Kill();
        EXPECT_TRUE(kill->canKill);
        EXPECT_EQ(coolDownText->text, "");
        EXPECT_EQ(money->MoneyInThisRound, 0);
        EXPECT_EQ(money->XP_In_this_round, 0);
        EXPECT_EQ(SoundEvents::Count(hub_hunt::kHuntSounds.PlayerKill), 0);
        EXPECT_TRUE(imposter.walker->enabled());
        EXPECT_EQ(Vision(1).target.size(), 0u);
        CloseRound();
    }
}

TEST_F(KillTest, TheWinPanelOpensWhenOneCrewmemberIsLeftAndTheKillStillPays) {
    struct Case {
        int crew;
        int winningKill;
    };
    // The round is won at one survivor, so a crew of 5 needs 4 kills and a crew of 2 needs 1. A
    // crew of 1 still needs its one kill, since the check comes with a kill and not at the start.
    for (Case c : {Case{5, 4}, Case{1, 1}, Case{2, 1}, Case{6, 5}}) {
        SCOPED_TRACE(testing::Message() << "crew of " << c.crew);
        Open(c.crew, 1);
        for (int k = 1; k <= c.winningKill; ++k) {
            EXPECT_FALSE(winPanel->activeSelf()) << "before kill " << k;
            KillCrew(k - 1);
            // Outlasts the one-second cool-down set by Open, so the next kill is allowed.
            world.RunFor(1.1);
        }
        EXPECT_TRUE(winPanel->activeSelf());
        EXPECT_EQ(money->MoneyInThisRound, 25 * c.winningKill);
        EXPECT_EQ(store.GetInt("Win"), 1);
        CloseRound();
        // The store outlives the round, so without this the saved win would carry over into the
        // next row.
        store.DeleteKey("Win");
    }
}

}  // namespace
