/*
 * Tests the Animator state machine: a shared controller describes parameters, states and
 * transitions, and each Animator runs through them as the world steps. Most cases build a small
 * controller, assign it, set parameters and count 0.02 s frames until a transition or event is
 * due. A Listener component on the same object records the events with frame and time, so tests
 * can check order, weight and the exact frame. Later sections cover pausing, resetting, blending
 * and cross-fades, and the last test plays a whole menu-to-store walk loaded from a scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/engine.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

using Controller = std::shared_ptr<AnimatorController>;

/// Records every animation event it hears, with the frame it came in.
struct Listener : Component {
    struct Heard {
        std::string name;
        std::uint64_t frame;
        double time;
        AnimationEvent event;
    };
    // Filled together with names, which holds just the function names for comparing whole
    // sequences. A test that clears one list leaves the other as it was.
    std::vector<Heard> heard;
    std::vector<std::string> names;

    void Listen(Animator& animator, const std::string& functionName) {
        // Passing *this makes the listener the owner of the handler, so the handler is no longer
        // called once the listener is destroyed.
        animator.AddEventHandler(functionName, *this, [this](const AnimationEvent& e) {
            // The event is stored by value, so tests can inspect it after the dispatch has ended.
            heard.push_back({e.functionName, world().time().frameCount, world().time().time, e});
            names.push_back(e.functionName);
        });
    }
};

class AnimatorTest : public testsupport::EnvironmentTest {
protected:
    // Must come first: the object and both components below are created from it during member
    // initialisation.
    World world;
    GameObject* go = world.CreateObject("Character");
    Animator* animator = go->AddComponent<Animator>();
    Listener* listener = go->AddComponent<Listener>();

    void Use(const Controller& c) { animator->runtimeAnimatorController = c; }
    // Gives an empty string while no controller is assigned.
    std::string State() { return animator->GetCurrentState().name; }
};

// ---- triggers and conditions ----------------------------------------------------------------

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Go");
    // The braces make a clip from name, length in seconds and loop flag. AddTransition returns the
    // new transition, so the condition that follows belongs to it and not to the state.
    c->AddState("Idle", {"Idle", 1, true})
        .AddTransition("A")
        .AddCondition(AnimatorCondition::Trigger("Go"));
    c->AddState("A", {"A", 1, true})
        .AddTransition("B")
        .AddCondition(AnimatorCondition::Trigger("Go"));
    c->AddState("B", {"B", 1, true});
    Use(c);

    animator->SetTrigger("Go");
    animator->SetTrigger("Go");  // setting twice is still one trigger
    world.Step(0.02);
    EXPECT_EQ(State(), "A");
    EXPECT_FALSE(animator->GetBool("Go"));
    // Both transitions test the same trigger. Had the first left it set, or had two calls counted
    // as two, B would be reached within these ten frames.
    world.RunFrames(10);
    EXPECT_EQ(State(), "A") << "a consumed trigger must not fire the next transition too";

    animator->SetTrigger("Go");
    // Resetting before the next step withdraws the trigger, so A never sees it.
    animator->ResetTrigger("Go");
    world.RunFrames(3);
    EXPECT_EQ(State(), "A");
}

TEST_F(AnimatorTest, UnusedTriggerWaitsForAStateThatTestsIt) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Hit");
    c->AddBool("Ready");
    c->AddState("Wait", {"Wait", 1, true})
        .AddTransition("Armed")
        .AddCondition(AnimatorCondition::Bool("Ready", true));
    c->AddState("Armed", {"Armed", 1, true})
        .AddTransition("Strike")
        .AddCondition(AnimatorCondition::Trigger("Hit"));
    c->AddState("Strike", {"Strike", 0.5f});
    Use(c);

    // Wait has no transition that tests Hit, so the trigger stays set through five frames instead
    // of expiring.
    animator->SetTrigger("Hit");
    world.RunFrames(5);
    EXPECT_EQ(State(), "Wait");
    EXPECT_TRUE(animator->GetBool("Hit"));
    animator->SetBool("Ready", true);
    // One step takes one transition: Ready leads to Armed here, and the waiting Hit leads on to
    // Strike in the next step, not in this one.
    world.Step(0.02);
    EXPECT_EQ(State(), "Armed");
    world.Step(0.02);
    EXPECT_EQ(State(), "Strike");
    EXPECT_FALSE(animator->GetBool("Hit"));
}

// One row of the condition table. The failing function sets a value that must not satisfy the
// condition, for the numeric comparisons mostly the threshold itself, and the passing one sets a
// value just beyond it.
struct ConditionCase {
    const char* label;
    AnimatorControllerParameter parameter;
    AnimatorCondition condition;
    std::function<void(Animator&)> failing;
    std::function<void(Animator&)> passing;
};

AnimatorControllerParameter Param(const char* name, AnimatorControllerParameterType type,
                                  bool defaultBool = false) {
    AnimatorControllerParameter p;
    p.name = name;
    p.type = type;
    p.defaultBool = defaultBool;
    return p;
}

TEST(AnimatorConditions, EachKindHoldsOnlyPastItsThreshold) {
    testsupport::TestEnvironment env;
    using T = AnimatorControllerParameterType;
    using C = AnimatorCondition;
    // Comparisons are strict: Greater 0.5 fails at 0.5 and holds at 0.51, and Less 3 fails at 3
    // and holds at 2. The "Alive" row starts from a default of true, because its condition waits
    // for false.
    const std::vector<ConditionCase> cases = {
        {"bool true", Param("Killed", T::Bool), C::Bool("Killed", true),
         [](Animator& a) { a.SetBool("Killed", false); },
         [](Animator& a) { a.SetBool("Killed", true); }},
        {"bool false", Param("Alive", T::Bool, true), C::Bool("Alive", false),
         [](Animator& a) { a.SetBool("Alive", true); },
         [](Animator& a) { a.SetBool("Alive", false); }},
        {"float greater", Param("Speed", T::Float), C::Greater("Speed", 0.5f),
         [](Animator& a) { a.SetFloat("Speed", 0.5f); },
         [](Animator& a) { a.SetFloat("Speed", 0.51f); }},
        {"float less", Param("Speed", T::Float), C::Less("Speed", 0.1f),
         [](Animator& a) { a.SetFloat("Speed", 0.1f); },
         [](Animator& a) { a.SetFloat("Speed", 0.09f); }},
        {"int equals", Param("Lives", T::Int), C::Equals("Lives", 3),
         [](Animator& a) { a.SetInteger("Lives", 2); },
         [](Animator& a) { a.SetInteger("Lives", 3); }},
        {"int greater", Param("Lives", T::Int), C::Greater("Lives", 3),
         [](Animator& a) { a.SetInteger("Lives", 3); },
         [](Animator& a) { a.SetInteger("Lives", 4); }},
        {"int less", Param("Lives", T::Int), C::Less("Lives", 3),
         [](Animator& a) { a.SetInteger("Lives", 3); },
         [](Animator& a) { a.SetInteger("Lives", 2); }},
        {"int not equal", Param("Lives", T::Int), C::NotEqual("Lives", 0),
         [](Animator& a) { a.SetInteger("Lives", 0); },
         [](Animator& a) { a.SetInteger("Lives", -1); }},
    };
    for (const ConditionCase& row : cases) {
        SCOPED_TRACE(row.label);
        // A new world and controller for each row let the rows reuse parameter names such as Speed
        // and Lives without carrying values over.
        World world;
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter(row.parameter);
        c->AddState("From", {"From", 1, true}).AddTransition("To").AddCondition(row.condition);
        c->AddState("To", {"To", 1, true});
        Animator* a = world.CreateObject("A")->AddComponent<Animator>();
        a->runtimeAnimatorController = c;
        // Runs before the first step, so a default value that happened to meet the condition could
        // not fire the transition early.
        row.failing(*a);
        world.RunFrames(3);
        EXPECT_TRUE(a->IsInState("From"));
        row.passing(*a);
        world.Step(0.02);
        EXPECT_TRUE(a->IsInState("To"));
    }
}

TEST_F(AnimatorTest, ParametersAreReachedByNameAndByTheSameHash) {
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("Speed").AddInt("Count", 7).AddBool("Survived");
    c->AddState("Idle", {"Idle", 1, true});
    Use(c);
    constexpr int speedHash = Animator::StringToHash("Speed");
    // FNV-1a of the single byte 'a' has its top bit set, so the expected constant is cast to int,
    // the type the hash is returned in. Pinning the value at compile time keeps hashes stored as
    // constants matching.
    static_assert(Animator::StringToHash("a") == static_cast<int>(0xe40c292cu), "FNV-1a");
    // The name is put together at run time, so this compares the run-time hash with the constexpr
    // one. The next line shows that case matters.
    EXPECT_EQ(speedHash, Animator::StringToHash(std::string("Spe") + "ed"));
    EXPECT_NE(speedHash, Animator::StringToHash("speed"));

    animator->SetFloat(speedHash, 2.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
    EXPECT_EQ(animator->GetInteger(Animator::StringToHash("Count")), 7);
    animator->SetBool(Animator::StringToHash("Survived"), true);
    EXPECT_TRUE(animator->GetBool("Survived"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParameterIsLoggedOnceAndChangesNothing) {
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("Speed");
    c->AddState("Idle", {"Idle", 1, true});
    Use(c);
    LogCapture log;
    // Five calls with the same unknown name must leave one warning, so a mistake repeated in each
    // frame does not flood the log.
    for (int i = 0; i < 5; ++i) animator->SetFloat("Sped", 1);
    // Speed is a float, so setting it as an integer is refused: the value stays 0 and the two
    // calls share one warning.
    animator->SetInteger("Speed", 4);
    animator->SetInteger("Speed", 4);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Sped' does not exist"), 1);
    // The quotes are part of the search text, which names the mistyped parameter and does not
    // match the earlier 'Sped' message.
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Speed'"), 1);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0);
}

TEST_F(AnimatorTest, TransitionToAMissingStateOrParameterIsReportedAndNeverFires) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Go");
    auto& idle = c->AddState("Idle", {"Idle", 1, true});
    idle.AddTransition("Nowhere").AddCondition(AnimatorCondition::Trigger("Go"));
    idle.AddTransition("Other").AddCondition(AnimatorCondition::Trigger("Goo"));
    idle.AddTransition("Other");  // neither condition nor exit time
    c->AddState("Other", {"Other", 1, true});
    // Capturing begins before the controller is assigned, so a warning logged during the
    // assignment is caught as well.
    LogCapture log;
    Use(c);
    animator->SetTrigger("Go");
    // Sixty frames are 1.2 s, longer than the 1 s clip. A transition with neither condition nor
    // exit time therefore does not fire at the end of the clip either.
    world.RunFrames(60);
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "unknown state 'Nowhere'"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "'Goo', which is no parameter"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "never fires"));
}

// ---- exit times ------------------------------------------------------------------------------

TEST_F(AnimatorTest, ExitTimeMovesOnInTheFrameTheClipEnds) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Walk", {"Walk", 1.0f}).AddTransition("Store").SetExitTime(1);
    c->AddState("Store", {"Store", 1, true});
    Use(c);
    world.RunFrames(49);  // the clip reaches 0.98
    EXPECT_EQ(State(), "Walk");
    EXPECT_NEAR(animator->GetCurrentState().normalizedTime, 0.98, 1e-6);
    world.Step(0.02);
    EXPECT_EQ(State(), "Store");
    // The new state starts at exactly 0 in the frame that enters it; it is first advanced in the
    // next frame.
    EXPECT_DOUBLE_EQ(animator->GetCurrentState().normalizedTime, 0);
}

TEST_F(AnimatorTest, ExitTimeBelowOneOnALoopWaitsForTheNextLoopWhenTheConditionCameLate) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Done");
    c->AddState("Loop", {"Loop", 1.0f, true})
        .AddTransition("Next")
        .SetExitTime(0.5f)
        .AddCondition(AnimatorCondition::Bool("Done", true));
    c->AddState("Next", {"Next", 1, true});
    Use(c);
    world.RunFrames(35);  // 0.7 into the first loop: its 0.5 has gone by
    animator->SetBool("Done", true);
    // An exit time below one recurs in each loop, here at 0.5, 1.5 and so on. The condition came
    // true at 0.7, so the next chance is 1.5: frame 74 stands at 1.48 and frame 75 gets there.
    world.RunFrames(39);  // up to 1.48
    EXPECT_EQ(State(), "Loop");
    world.Step(0.02);  // passes 1.5
    EXPECT_EQ(State(), "Next");
}

TEST_F(AnimatorTest, ExitTimeAboveOneCountsLoopsAndFiresOnce) {
    auto c = std::make_shared<AnimatorController>();
    // Exit times are counted in clip lengths, not seconds: 3 on a 0.5 s loop means 1.5 s, which is
    // frame 75.
    c->AddState("Loop", {"Loop", 0.5f, true}).AddTransition("Next").SetExitTime(3);
    c->AddState("Next", {"Next", 1, true});
    Use(c);
    world.RunFrames(74);  // 1.48 s: normalised 2.96
    EXPECT_EQ(State(), "Loop");
    world.Step(0.02);
    EXPECT_EQ(State(), "Next");
}

TEST_F(AnimatorTest, AnyStateTransitionWinsOverTheStatesOwnAndSkipsItsOwnTarget) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Die").AddTrigger("Jump");
    c->AddState("Run", {"Run", 1, true})
        .AddTransition("Jump")
        .AddCondition(AnimatorCondition::Trigger("Jump"));
    c->AddState("Jump", {"Jump", 1, true});
    c->AddState("Dead", {"Dead", 1, true});
    c->AddAnyStateTransition("Dead").AddCondition(AnimatorCondition::Trigger("Die"));
    Use(c);
    // Both transitions are ready in the same step, and Jump was set first, so neither the order of
    // setting nor the state's own list decides the outcome.
    animator->SetTrigger("Jump");
    animator->SetTrigger("Die");
    world.Step(0.02);
    EXPECT_EQ(State(), "Dead");
    EXPECT_TRUE(animator->GetBool("Jump")) << "the transition not taken keeps its trigger";
    // Dead is now the current state and also the target of the any-state transition. If that were
    // allowed to fire, the clip would restart and the time checked below would stay near 0.
    animator->SetTrigger("Die");
    world.RunFrames(20);
    EXPECT_EQ(State(), "Dead");
    EXPECT_GT(animator->GetCurrentState().normalizedTime, 0.3) << "no restart of Dead itself";
}

// ---- events ----------------------------------------------------------------------------------

TEST_F(AnimatorTest, EventHalfwayFiresOncePerLoopInTheFrameThatPassesIt) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Walk", AnimationClip("Walk", 1.0f, true).AddEvent(0.5f, "StepSound"));
    Use(c);
    listener->Listen(*animator, "StepSound");
    world.RunFrames(24);
    EXPECT_TRUE(listener->heard.empty());
    world.Step(0.02);  // the frame at 0.48 advances the clip to 0.5
    ASSERT_EQ(listener->heard.size(), 1u);
    // Frames count from 0, so the 25th step is frame 24. A loop of 1 s is 50 frames, which puts
    // the later events at 74 and 124.
    EXPECT_EQ(listener->heard[0].frame, 24u);
    world.RunFrames(100);  // to 2.5 s
    ASSERT_EQ(listener->heard.size(), 3u);
    EXPECT_EQ(listener->heard[1].frame, 74u);
    EXPECT_EQ(listener->heard[2].frame, 124u);
}

TEST_F(AnimatorTest, SinglePassClipFiresItsEventsOnce) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Eject", AnimationClip("Eject", 1.0f)
                             .AddEvent(0, "OnStart")
                             .AddEvent(0.5f, "Sound")
                             .AddEvent(1.0f, "OnEnd"));
    Use(c);
    for (const char* n : {"OnStart", "Sound", "OnEnd"}) listener->Listen(*animator, n);
    world.RunFor(5);
    EXPECT_EQ(listener->names, (std::vector<std::string>{"OnStart", "Sound", "OnEnd"}));
    // An event at time 0 fires in the first step after the state is entered, even though the clip
    // starts on that time and does not cross it.
    EXPECT_EQ(listener->heard[0].frame, 0u);
    // The 50th step reaches the clip's end, and an event placed exactly there still fires.
    EXPECT_EQ(listener->heard[2].frame, 49u);
    EXPECT_GT(animator->GetCurrentState().normalizedTime, 4.9) << "time runs on past the end";
}

TEST_F(AnimatorTest, EventsOfOneLongStepFireInTimeOrderAcrossLoops) {
    auto c = std::make_shared<AnimatorController>();
    // Listed out of order on purpose.
    c->AddState("Spin",
                AnimationClip("Spin", 0.2f, true).AddEvent(0.15f, "B").AddEvent(0.05f, "A"));
    Use(c);
    listener->Listen(*animator, "A");
    listener->Listen(*animator, "B");
    animator->speed = 3;
    world.Step(0.3);  // 0.9 s of clip: four and a half loops
    // The 0.9 s pass A at 0.05, 0.25, 0.45, 0.65 and 0.85 and B at 0.15, 0.35, 0.55 and 0.75. That
    // gives nine events in alternation, whereas handling one event name after the other would
    // group them.
    EXPECT_EQ(listener->names,
              (std::vector<std::string>{"A", "B", "A", "B", "A", "B", "A", "B", "A"}));
}

TEST_F(AnimatorTest, HandlerReceivesTheEventsArgumentsAndClip) {
    AnimationEvent e;
    // The time set in the event itself places it in the clip, because this form of AddEvent is
    // given no separate time.
    e.time = 0.1f;
    e.functionName = "Pay";
    e.intParameter = 42;
    e.floatParameter = 0.25f;
    e.stringParameter = "Decision";
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Win", AnimationClip("WinClip", 1.0f).AddEvent(e));
    Use(c);
    listener->Listen(*animator, "Pay");
    world.RunFor(0.5);
    ASSERT_EQ(listener->heard.size(), 1u);
    const AnimationEvent& got = listener->heard[0].event;
    EXPECT_EQ(got.intParameter, 42);
    EXPECT_FLOAT_EQ(got.floatParameter, 0.25f);
    EXPECT_EQ(got.stringParameter, "Decision");
    // This is the clip's name, not the name of the state "Win" that plays it. The weight of 1
    // below it reflects that nothing is being blended.
    EXPECT_EQ(got.animatorClipInfo.clipName, "WinClip");
    EXPECT_FLOAT_EQ(got.animatorClipInfo.weight, 1);
}

TEST_F(AnimatorTest, EventReachesMessageHandlersOfTheObjectToo) {
    struct Armature : Component {
        int ends = 0;
        void Awake() override {
            // No AddEventHandler call is made in this test: a message registered under the event's
            // function name is enough to receive it.
            RegisterMessage("AnimationRunToStoreEnd", [this] { ++ends; });
        }
    };
    auto* armature = go->AddComponent<Armature>();
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Run", AnimationClip("Run", 0.5f).AddEvent(0.5f, "AnimationRunToStoreEnd"));
    Use(c);
    // Twice the clip length, so a single-pass clip that repeated its end event would push the
    // count above one.
    world.RunFor(1);
    EXPECT_EQ(armature->ends, 1);
    EXPECT_TRUE(animator->RaiseEvent("AnimationRunToStoreEnd"));
    EXPECT_EQ(armature->ends, 2);
}

TEST_F(AnimatorTest, RaiseEventReachesHandlersAndReportsAMissingReceiver) {
    listener->Listen(*animator, "OnAnimationSurviveEnd");
    EXPECT_TRUE(animator->RaiseEvent("OnAnimationSurviveEnd"));
    ASSERT_EQ(listener->heard.size(), 1u);
    // An event raised by name alone arrives with full weight, while the one raised further down as
    // an object keeps the 0.51 set in it.
    EXPECT_FLOAT_EQ(listener->heard[0].event.animatorClipInfo.weight, 1);

    AnimationEvent blended;
    blended.functionName = "OnAnimationSurviveEnd";
    blended.animatorClipInfo.weight = 0.51f;
    animator->RaiseEvent(blended);
    EXPECT_FLOAT_EQ(listener->heard[1].event.animatorClipInfo.weight, 0.51f);

    LogCapture log;
    // With neither a handler nor a message of that name, RaiseEvent returns false and logs an
    // error naming the event and the object.
    EXPECT_FALSE(animator->RaiseEvent("Nobody"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "'Nobody' on Character has no receiver"));
}

TEST_F(AnimatorTest, HandlersOfADestroyedOwnerOrRemovedAreNotCalled) {
    auto* other = go->AddComponent<Listener>();
    other->Listen(*animator, "Step");
    listener->Listen(*animator, "Step");
    // This handler has the same owner as the one that must survive. Removing it by id therefore
    // has to leave the owner's other handler in place, which the final count of one confirms.
    int id = animator->AddEventHandler("Step", *listener, [](const AnimationEvent&) {
        ADD_FAILURE() << "removed handler called";
    });
    animator->RemoveEventHandler(id);
    // Destroyed at once, so the owner is already gone when the event is raised two lines down.
    world.DestroyImmediate(other);
    animator->RaiseEvent("Step");
    EXPECT_EQ(listener->heard.size(), 1u);
}

TEST_F(AnimatorTest, HandlerAddedDuringAnEventWaitsForTheNextAndSkipsNoOther) {
    auto* gone = go->AddComponent<Listener>();
    gone->Listen(*animator, "Step");
    int added = 0;
    // Each call registers one more counting handler. The first raise adds one without calling it;
    // the second calls that one and adds another, which must wait again, so added ends at 1 and
    // not 2.
    animator->AddEventHandler("Step", *listener, [&](const AnimationEvent&) {
        animator->AddEventHandler("Step", *listener, [&](const AnimationEvent&) { ++added; });
    });
    listener->Listen(*animator, "Step");
    // Handlers are registered in the order gone, the adding one, listener. Dropping the dead first
    // entry while the event is being dispatched must not make the loop pass over the listener.
    world.DestroyImmediate(gone);  // leaves a dead entry ahead of the others
    animator->RaiseEvent("Step");
    EXPECT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(added, 0);
    animator->RaiseEvent("Step");
    EXPECT_EQ(listener->heard.size(), 2u);
    EXPECT_EQ(added, 1);
}

TEST_F(AnimatorTest, HandlerThatHidesTheObjectStopsTheRestOfTheStepsEvents) {
    struct Panel : Component {
        int after = 0;
    };
    auto* panel = go->AddComponent<Panel>();
    // Deactivates the object from inside the dispatch of its own events. "After" is due in the
    // same step but comes later in time, so it must be dropped.
    animator->AddEventHandler(
        "Hide", *panel, [panel](const AnimationEvent&) { panel->gameObject().SetActive(false); });
    animator->AddEventHandler("After", *panel, [panel](const AnimationEvent&) { ++panel->after; });
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Survived");
    c->AddState("Survive",
                AnimationClip("Survive", 0.1f).AddEvent(0.02f, "Hide").AddEvent(0.03f, "After"));
    Use(c);
    animator->SetBool("Survived", true);
    animator->speed = 0.5f;
    world.Step(0.1);  // 0.05 s of clip: both events in one step
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(panel->after, 0);
    EXPECT_FALSE(animator->GetBool("Survived")) << "hidden: back to the defaults";
}

TEST_F(AnimatorTest, EventsCanBeSwitchedOff) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Walk", AnimationClip("Walk", 0.2f, true).AddEvent(0.1f, "Step"));
    Use(c);
    listener->Listen(*animator, "Step");
    animator->fireEvents = false;
    // With events on, this second would pass the step five times, at 0.1, 0.3, 0.5, 0.7 and 0.9 s.
    world.RunFor(1);
    EXPECT_TRUE(listener->heard.empty());
}

// ---- playing, pausing, resetting -------------------------------------------------------------

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvanceAndGoesOnWhereItStopped) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Walk", AnimationClip("Walk", 1.0f, true).AddEvent(0.5f, "Step"));
    Use(c);
    listener->Listen(*animator, "Step");
    world.RunFrames(10);  // 0.2
    animator->SetEnabled(false);
    world.RunFor(3);
    EXPECT_NEAR(animator->GetCurrentState().normalizedTime, 0.2, 1e-6);
    EXPECT_TRUE(listener->heard.empty());
    animator->SetEnabled(true);
    // The three disabled seconds are not caught up. The clip goes on from 0.2, and 15 frames bring
    // it to 0.5, where the step is heard once.
    world.RunFrames(15);  // 0.5
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_NEAR(animator->GetCurrentState().normalizedTime, 0.5, 1e-6);
}

TEST_F(AnimatorTest, ZeroSpeedOrFrozenTimeHoldsTheClipButTransitionsStillFire) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Go");
    c->AddState("Idle", {"Idle", 1.0f, true})
        .AddTransition("Go")
        .AddCondition(AnimatorCondition::Trigger("Go"));
    c->AddState("Go", {"Go", 1.0f, true});
    Use(c);
    // The clip is held in two different ways, first by the animator's own speed and then by the
    // world's time scale. Conditions are still tested in each frame, so the trigger works although
    // no clip time passes.
    animator->speed = 0;
    world.RunFrames(10);
    EXPECT_NEAR(animator->GetCurrentState().normalizedTime, 0, 1e-6);
    animator->speed = 1;
    world.time().timeScale = 0;
    world.RunFrames(10);
    EXPECT_NEAR(animator->GetCurrentState().normalizedTime, 0, 1e-6);
    animator->SetTrigger("Go");
    world.Step(0.02);
    EXPECT_EQ(State(), "Go");
}

TEST_F(AnimatorTest, UnscaledModeRunsWhileGameTimeIsFrozen) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Pulse", {"Pulse", 1.0f, true});
    Use(c);
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    world.time().timeScale = 0;
    // Ten frames of 0.02 s advance the 1 s clip by 0.2, although scaled time stands still.
    world.RunFrames(10);
    EXPECT_NEAR(animator->GetCurrentState().normalizedTime, 0.2, 1e-6);
}

TEST_F(AnimatorTest, DeactivatingTheObjectStartsOverUnlessAskedToKeepTheState) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Survived");
    c->AddState("Intro", {"Intro", 0.2f}).AddTransition("Outcome").SetExitTime(1);
    c->AddState("Outcome", {"Outcome", 1.0f});
    Use(c);
    animator->SetBool("Survived", true);
    // Intro ends at 0.2 s and its exit time leads on to Outcome, so a restart can be told apart
    // from a kept state.
    world.RunFor(0.4);
    ASSERT_EQ(State(), "Outcome");
    go->SetActive(false);
    go->SetActive(true);
    // Deactivating resets the parameters along with the state. The second half therefore has to
    // set Survived again and begins from Intro.
    EXPECT_EQ(State(), "Intro");
    EXPECT_FALSE(animator->GetBool("Survived"));

    // With this flag set, both the state and the parameter values survive the same off-and-on
    // cycle.
    animator->keepAnimatorStateOnDisable = true;
    animator->SetBool("Survived", true);
    world.RunFor(0.4);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(State(), "Outcome");
    EXPECT_TRUE(animator->GetBool("Survived"));
}

TEST_F(AnimatorTest, PlayJumpsNowAndTheStatesFirstEventsFireInTheNextUpdate) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", {"Idle", 1.0f, true});
    c->AddState("Hit", AnimationClip("Hit", 0.5f).AddEvent(0, "HitStart").AddEvent(0.3f, "HitMid"));
    Use(c);
    listener->Listen(*animator, "HitStart");
    listener->Listen(*animator, "HitMid");
    world.RunFrames(5);
    animator->Play("Hit");
    EXPECT_TRUE(animator->IsInState("Hit"));
    // Play changes the state immediately but raises nothing itself, so the event at time 0 arrives
    // with the next step.
    EXPECT_TRUE(listener->heard.empty());
    world.Step(0.02);
    EXPECT_EQ(listener->names, (std::vector<std::string>{"HitStart"}));

    // The second argument is a fraction of the clip, so 0.5 of 0.5 s starts at 0.25 s. The 0.1 s
    // that follow pass HitMid at 0.3 s, and HitStart is not repeated.
    animator->Play("Hit", 0.5f);  // from 0.25 s: the start and nothing before it is passed
    world.RunFor(0.1);
    EXPECT_EQ(listener->names, (std::vector<std::string>{"HitStart", "HitMid"}));

    LogCapture log;
    // A request for an unknown state is refused with a warning and leaves the current state
    // playing.
    animator->Play("Missing");
    EXPECT_TRUE(animator->IsInState("Hit"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "no state 'Missing'"));
}

TEST_F(AnimatorTest, DefaultStateAndStateInfo) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("First", {"First", 1.0f, true});
    // AddState returns the new state, so this speed belongs to the state and multiplies the
    // animator's own speed, which stays at 1 here.
    c->AddState("Idle", {"Idle", 2.0f, true}).speed = 2;
    // Replaces the first state added as the starting state.
    c->defaultState = "Idle";
    Use(c);
    // Read before any step, so the default state has to be in place as soon as the controller is
    // assigned.
    AnimatorStateInfo info = animator->GetCurrentState();
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_EQ(info.nameHash, Animator::StringToHash("Idle"));
    EXPECT_FLOAT_EQ(info.length, 2);
    EXPECT_TRUE(info.loop);
    world.RunFrames(25);  // 0.5 s at state speed 2: half the clip
    EXPECT_NEAR(animator->GetCurrentState().normalizedTime, 0.5, 1e-6);
}

TEST_F(AnimatorTest, WithoutAControllerNothingHappensAndOneWarningIsLogged) {
    LogCapture log;
    animator->SetTrigger("ToStore");
    animator->SetFloat("Speed", 1);
    world.RunFrames(5);
    // Two setter calls and five frames without a controller share a single warning.
    EXPECT_EQ(log.Count(LogLevel::Warning, "has no controller"), 1);
    EXPECT_EQ(State(), "");
    // GetCurrentState reports an empty name here, yet asking for the empty name must not count as
    // being in a state.
    EXPECT_FALSE(animator->IsInState(""));
}

TEST_F(AnimatorTest, ANewControllerStartsFromItsOwnDefaults) {
    auto a = std::make_shared<AnimatorController>();
    a->AddFloat("Speed", 1);
    a->AddState("A", {"A", 1.0f, true});
    auto b = std::make_shared<AnimatorController>();
    b->AddFloat("Speed", 5);
    b->AddState("B", {"B", 1.0f, true});
    Use(a);
    animator->SetFloat("Speed", 3);
    world.RunFrames(3);
    // Both controllers have a Speed parameter, but the 3 set under the first one must not carry
    // over. State and value are checked without a step in between, so the switch is complete at
    // once.
    Use(b);
    EXPECT_EQ(State(), "B");
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 5);
}

// ---- blending --------------------------------------------------------------------------------

TEST_F(AnimatorTest, BlendTreeWeighsItsClipsByTheParameterAndTheirEventsCarryTheWeight) {
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("Speed");
    // The number after each clip is the Speed at which it has full weight. Walk is listed first
    // although its threshold is higher, so the tree cannot rely on the order it was given.
    c->AddBlendTree("Locomotion", "Speed",
                    {{AnimationClip("Walk", 1.0f, true).AddEvent(0.5f, "OnFootstep"), 1.0f},
                     {AnimationClip("Idle", 2.0f, true).AddEvent(1.0f, "OnFootstep"), 0.0f}});
    Use(c);
    listener->Listen(*animator, "OnFootstep");

    world.RunFor(3);  // Speed 0: idle alone, one footstep per 2 s loop at 1 s
    ASSERT_EQ(listener->heard.size(), 2u);
    // Walk has weight 0 at this speed, and a clip without weight raises no events.
    for (auto& h : listener->heard) EXPECT_EQ(h.event.animatorClipInfo.clipName, "Idle");

    listener->heard.clear();
    animator->SetFloat("Speed", 0.25f);
    auto clips = animator->GetCurrentClips();
    ASSERT_EQ(clips.size(), 2u);
    // Clips are reported by rising threshold, so Idle comes first. Speed 0.25 lies a quarter of
    // the way from 0 to 1, which gives Walk 0.25 and Idle 0.75.
    EXPECT_EQ(clips[0].clipName, "Idle");
    EXPECT_FLOAT_EQ(clips[0].weight, 0.75f);
    EXPECT_FLOAT_EQ(clips[1].weight, 0.25f);
    // The state's length is the weighted mean of the clip lengths: 1.5 + 0.25 = 1.75 s.
    EXPECT_FLOAT_EQ(animator->GetCurrentState().length, 0.75f * 2 + 0.25f * 1);
    world.RunFor(1.75);  // one pass of the blended state
    // Both footsteps sit halfway through their own clip, and the clips share one normalised time,
    // so a pass of the blend raises one from each.
    ASSERT_EQ(listener->heard.size(), 2u);
    for (auto& h : listener->heard) {
        const auto& info = h.event.animatorClipInfo;
        // The weight is looked up by clip name, so the test does not depend on which of the two
        // footsteps comes first.
        EXPECT_FLOAT_EQ(info.weight, info.clipName == "Walk" ? 0.25f : 0.75f);
    }
}

TEST_F(AnimatorTest, CrossFadePlaysBothStatesWithSharedWeights) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Run");
    c->AddState("Walk", AnimationClip("Walk", 0.2f, true).AddEvent(0.1f, "Step"))
        .AddTransition("Run")
        .SetDuration(0.2f)
        .AddCondition(AnimatorCondition::Trigger("Run"));
    c->AddState("Run", AnimationClip("Run", 0.2f, true).AddEvent(0.1f, "Step"));
    Use(c);
    listener->Listen(*animator, "Step");
    animator->SetTrigger("Run");
    world.Step(0.02);  // Walk reaches 0.02, then the fade begins
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->GetNextState().name, "Run");
    world.RunFrames(5);  // fade at 0.1: Walk passed its step at fade 0.08, Run at 0.1
    ASSERT_EQ(listener->heard.size(), 2u);
    EXPECT_EQ(listener->heard[0].event.animatorClipInfo.clipName, "Walk");
    // Walk was already 0.02 s in when the fade began, so it meets its event at fade time 0.08. The
    // fade is then 0.08 / 0.2 = 0.4 complete, which leaves Walk a weight of 0.6.
    EXPECT_NEAR(listener->heard[0].event.animatorClipInfo.weight, 0.6f, 1e-4);
    EXPECT_EQ(listener->heard[1].event.animatorClipInfo.clipName, "Run");
    EXPECT_NEAR(listener->heard[1].event.animatorClipInfo.weight, 0.5f, 1e-4);
    // Brings the fade to 0.18 of 0.2 s, one frame before its end.
    world.RunFrames(4);
    EXPECT_TRUE(animator->IsInTransition());
    world.Step(0.02);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(State(), "Run");
    // Run has been playing since the fade began, so it enters as the current state with 0.2 s, one
    // full loop, behind it and does not start over.
    EXPECT_NEAR(animator->GetCurrentState().normalizedTime, 1.0, 1e-6);
}

TEST_F(AnimatorTest, PoseFunctionSeesTheClipTimeBeforeTheFramesEvents) {
    std::vector<float> poses;
    float poseAtEnd = -1;
    AnimationClip walk("RunToStore", 1.0f);
    // Stores the pose and each time passed in, so the test can see both when sampling starts and
    // where it stops.
    walk.sample = [&](GameObject& target, float t, float) {
        target.transform().SetPosition({t * 4, 0, 0});
        poses.push_back(t);
    };
    walk.AddEvent(1.0f, "AnimationRunToStoreEnd");
    animator->AddEventHandler("AnimationRunToStoreEnd", *listener, [&](const AnimationEvent&) {
        // The position is 4 only if the final pose, at t = 1, was applied before this handler ran;
        // with events first it would still be the previous frame's 3.92.
        poseAtEnd = go->transform().position().x;
    });
    auto c = std::make_shared<AnimatorController>();
    c->AddState("RunToStore", walk);
    Use(c);
    world.RunFor(2);
    EXPECT_FLOAT_EQ(poseAtEnd, 4);
    // The first sample comes after the first advance, so it shows 0.02 and not 0.
    EXPECT_NEAR(poses.front(), 0.02f, 1e-6);
    // The world runs for 2 s, but the time handed to the pose function stops at the length of the
    // single-pass clip.
    EXPECT_FLOAT_EQ(poses.back(), 1.0f);
}

TEST(AnimatorScene, SharedControllerDrivesTheHubWalkThroughItsEvents) {
    testsupport::TestEnvironment env;
    // The hub's store walk: triggers start the walks, end-of-walk events switch the buttons.
    struct Shop : Component {
        Animator* animator = nullptr;
        std::vector<std::string> log;
        int steps = 0;
        void Awake() override {
            // Looks up the sibling animator, so the Animator has to be added to the object before
            // this component, as the scene builder below does.
            animator = GetComponent<Animator>();
            RegisterMessage("StepSound", [this] { ++steps; });
            RegisterMessage("AnimationRunToStoreEnd", [this] { log.push_back("store buttons"); });
            RegisterMessage("AnimationRunFROMStoreEnd", [this] { log.push_back("menu buttons"); });
        }
    };
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("ToStore").AddTrigger("FromStore");
    c->AddState("Menu", {"Idle", 2.0f, true})
        .AddTransition("ToStore")
        .AddCondition(AnimatorCondition::Trigger("ToStore"));
    // The end-of-walk event and the exit time fall on the same instant, 1.2 s. The event has to be
    // raised even though the state is left in that frame.
    c->AddState("ToStore", AnimationClip("RunToStore", 1.2f)
                               .AddEvent(0.3f, "StepSound")
                               .AddEvent(0.6f, "StepSound")
                               .AddEvent(0.9f, "StepSound")
                               .AddEvent(1.2f, "AnimationRunToStoreEnd"))
        .AddTransition("Store")
        .SetExitTime(1);
    c->AddState("Store", {"Idle", 2.0f, true})
        .AddTransition("FromStore")
        .AddCondition(AnimatorCondition::Trigger("FromStore"));
    c->AddState("FromStore", AnimationClip("RunFromStore", 1.2f)
                                 .AddEvent(0.6f, "StepSound")
                                 .AddEvent(1.2f, "AnimationRunFROMStoreEnd"))
        .AddTransition("Menu")
        .SetExitTime(1);

    World world;
    // The builder captures the shared pointer by value, and both characters receive the same
    // controller, while state and triggers belong to each animator.
    world.SetBuildList({{"Hub", [c](Scene& s) {
                             for (const char* name : {"Player", "Bot"}) {
                                 GameObject* go = s.CreateObject(name);
                                 go->AddComponentWith<Animator>(
                                     [&](Animator& a) { a.runtimeAnimatorController = c; });
                                 go->AddComponent<Shop>();
                             }
                         }}});
    ASSERT_NE(world.LoadSceneNow("Hub"), nullptr);
    Shop* player = world.Find("Player")->GetComponent<Shop>();
    Shop* bot = world.Find("Bot")->GetComponent<Shop>();
    world.RunFrames(5);
    player->animator->SetTrigger("ToStore");
    // The walk takes 1.2 s, so by now the player has heard three steps and the end event and has
    // moved on to Store without another trigger.
    world.RunFor(2);
    EXPECT_EQ(player->log, (std::vector<std::string>{"store buttons"}));
    EXPECT_EQ(player->steps, 3);
    EXPECT_TRUE(player->animator->IsInState("Store"));
    EXPECT_TRUE(bot->animator->IsInState("Menu")) << "animators sharing a controller are apart";
    player->animator->SetTrigger("FromStore");
    world.RunFor(2);
    EXPECT_EQ(player->log, (std::vector<std::string>{"store buttons", "menu buttons"}));
    // The way back has a single step event, which adds one to the three from the way out.
    EXPECT_EQ(player->steps, 4);
    EXPECT_TRUE(player->animator->IsInState("Menu"));
}

}  // namespace
