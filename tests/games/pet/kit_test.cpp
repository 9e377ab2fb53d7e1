/*
 * Drives fades, scale tweens and a staggered pop-in frame by frame, and checks both their end
 * states and how long they take. Time advances through Step, 0.02 s a frame, so durations are
 * asserted as frame counts, with a frame of slack where rounding matters. KitTest counts end, hide
 * and button events in fixture members that its subscriptions update. ScaleTest reads the
 * transform directly, and ScaleAnimatorTest records which child popped in which frame. Each
 * fixture sets its components up first and then lets the tests trigger them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/helpers/transform_extensions.h"
#include "engine/anim/animation.h"
#include "engine/anim/pose_curve.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_kit.h"
#include "games/pet/kit/canvas_animation.h"
#include "games/pet/kit/scale_animation.h"
#include "games/pet/kit/scale_animator.h"
#include "pet_fixture.h"

namespace pettest {
namespace {

using namespace engine;
using pet::CanvasAnimation;
using pet::ScaleAnimation;

class KitTest : public PetTest {
protected:
    KitTest() {
        canvas = world.CreateObject("Canvas");
        ui::MakeCanvas(*canvas, 0);
        window = ui::MakeRect("Window", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {400, 300});
        group = window->AddComponent<CanvasGroup>();
        fade = window->AddComponentWith<CanvasAnimation>([&](CanvasAnimation& a) {
            a._canvasGroup = group;
            a._time = 0.5f;
        });
        // The counters separate the two events: a fade-in raises only EndAnimation, while a
        // finished fade-out raises both, so tests can tell which way a fade ended.
        fade->EndAnimation.Subscribe([this] { ++ends; });
        fade->EndAnimationHide.Subscribe([this] { ++hides; });
        ok = ui::MakeButton("OkButton", window->transform(), {0.5f, 0.5f}, {0, 0}, {200, 100}, "OK",
                            Color::white());
        ok->onClick.Subscribe([this] { ++okTaps; });
        Step();  // starts: alpha 0, not interactable
    }
    /// Steps until the running fade ends; the frames it took.
    int RunFade() {
        // Returns 0 when no fade is running. The cap of 1000 frames, 20 s of game time, makes a
        // fade that does not end fail an assertion instead of hanging the run.
        int frames = 0;
        while (fade->IsFading() && frames < 1000) {
            Step();
            ++frames;
        }
        return frames;
    }

    GameObject* canvas = nullptr;
    GameObject* window = nullptr;
    CanvasGroup* group = nullptr;
    CanvasAnimation* fade = nullptr;
    Button* ok = nullptr;
    int ends = 0, hides = 0, okTaps = 0;
};

TEST_F(KitTest, AFadeInRisesAtItsRateAndEndsAtExactlyOneOnce) {
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->interactable);
    fade->Show();
    EXPECT_NEAR(group->alpha, 2 * kFrame, 1e-6) << "the first step runs at once";
    // A fade of 0.5 s rises by 2 per second, or 0.04 a frame. Show has already made one step, so
    // ten more give 11 * 0.04 = 0.44, which is 22 * kFrame. The remaining 0.56 takes about 14
    // frames.
    Step(10);
    EXPECT_NEAR(group->alpha, 22 * kFrame, 1e-5);
    int frames = RunFade();
    EXPECT_NEAR(frames, 15, 1);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(window->activeSelf());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(hides, 0);
    fade->Show();
    EXPECT_EQ(ends, 2) << "a shown group ends at once";
}

TEST_F(KitTest, AFadeOutHalfwayTakesTheFullTimeAndRefusesTapsFromItsStart) {
    fade->Show();
    RunFade();
    Tap("OkButton");
    EXPECT_EQ(okTaps, 1);

    // The group is already shown, so this Show ends at once and no fade is left running to
    // overwrite the alpha set by hand next.
    fade->Show();
    group->alpha = 0.5f;  // as if halfway through a fade-in
    fade->Hide();
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(EventSystem::Current().ClickByName("OkButton").ok()) << "no second tap";
    // Hide makes its first step at once, from 0.5 to 0.48. At 0.02 a frame that leaves 24 frames.
    int frames = RunFade();
    EXPECT_NEAR(frames, 24, 1) << "(0 - 0.5) / 0.5 per second: the full 0.5 s";
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(okTaps, 1);
}

TEST_F(KitTest, HideDoesNothingUnderAnInactiveParentOrOnAnInactiveWindow) {
    fade->Show();
    RunFade();
    // The fade-in just counted one end. Clearing it lets the sum of both counters show that
    // neither Hide below raised anything.
    ends = 0;
    // The window itself stays active here and only its parent is off; the second Hide covers the
    // opposite case.
    canvas->SetActive(false);
    fade->Hide();
    EXPECT_FALSE(fade->IsFading());
    canvas->SetActive(true);
    window->SetActive(false);
    fade->Hide();
    EXPECT_EQ(ends + hides, 0);

    window->SetActive(true);
    group->alpha = 0;
    fade->Hide();
    EXPECT_FALSE(window->activeSelf()) << "a faded-out active group ends at once";
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(hides, 1);
}

// A window hidden twice during one fade closes once; the next fade can be waited on again, and
// a waiter that is destroyed is never called.
TEST_F(KitTest, AWaitForTheNextEndRunsOnceAndIsFreedForTheNextFade) {
    // The waiter lives on an object of its own, so that it can be destroyed later while the fade
    // keeps working.
    GameObject* owner = world.CreateObject("Owner");
    struct Holder : Component {};
    auto* holder = owner->AddComponent<Holder>();
    // A pending value of -1 means that no wait is registered. The second AtNextEnd finds the first
    // still waiting and adds nothing, so closed reaches 1 and not 2, and pending returns to -1
    // once the callback has run.
    int pending = -1, closed = 0;
    fade->Show();
    RunFade();
    for (int call = 0; call < 2; ++call) fade->AtNextEnd(*holder, pending, [&] { ++closed; });
    fade->Hide();
    RunFade();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(pending, -1);
    fade->Show();
    RunFade();
    EXPECT_EQ(closed, 1) << "only the next end";

    fade->AtNextEnd(*holder, pending, [&] { ++closed; });
    world.Destroy(owner);
    Step();
    // The group is shown at this point, so Hide runs a real fade and raises an end. A waiter that
    // outlived its owner would bring closed to 2.
    fade->Hide();
    RunFade();
    EXPECT_EQ(closed, 1) << "dropped with its owner";
}

// No finite rate covers the distance in zero seconds, so Show has to set the final alpha and raise
// the end itself. The capture is created before Show so that it sees the error.
TEST_F(KitTest, AFadeOfZeroSecondsEndsAtOnceAndIsLogged) {
    LogCapture log;
    fade->_time = 0;
    fade->Show();
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "a fade of 0 s"));
}

class ScaleTest : public PetTest {
protected:
    ScaleAnimation* MakeTween(Vector3 show, Vector3 hide, float time = 0.2f) {
        GameObject* go = world.CreateObject("Element");
        auto* a = go->AddComponentWith<ScaleAnimation>([&](ScaleAnimation& s) {
            s._time = time;
            s._showTarget = show;
            s._hideTarget = hide;
        });
        // This frame lets the component start, after which the element rests at its hide scale.
        // The tests rely on that as the starting point of the first Show.
        Step();
        return a;
    }
    int Run(ScaleAnimation* a) {
        int frames = 0;
        while (a->IsTweening() && frames < 1000) {
            Step();
            ++frames;
        }
        return frames;
    }
};

// In the second row x is 0 at both ends while y and z travel from 0 to 1, so an end check on x
// alone would stop at once. In the third, x grows while y shrinks. At 0.2 s each tween gets at
// most 10 frames.
TEST_F(ScaleTest, TweensEndExactlyOnTheirTargetsAlsoWhenXDoesNotChange) {
    struct Row {
        Vector3 show, hide;
    } rows[] = {
        {{1, 1, 1}, {0, 0, 0}},
        {{0, 1, 1}, {0, 0, 0}},  // x already at the target's
        {{2, 0.5f, 1}, {0.5f, 2, 1}},
    };
    for (const Row& r : rows) {
        ScaleAnimation* a = MakeTween(r.show, r.hide);
        EXPECT_EQ(a->transform().localScale, r.hide);
        a->Show();
        EXPECT_LE(Run(a), 10);
        EXPECT_EQ(a->transform().localScale, r.show);
        a->Hide();
        EXPECT_LE(Run(a), 10);
        EXPECT_EQ(a->transform().localScale, r.hide);
    }
}

TEST_F(ScaleTest, HideUnderAnInactiveParentOnlyStopsTheTween) {
    ScaleAnimation* a = MakeTween({1, 1, 1}, {0, 0, 0});
    GameObject* parent = world.CreateObject("Parent");
    a->Show();
    // Three frames are 0.06 s of 0.2 s, so the scale is caught between its targets. Hide must then
    // leave it there, neither finishing the tween nor jumping to the hide scale.
    Step(3);
    Vector3 mid = a->transform().localScale;
    a->transform().SetParent(&parent->transform(), false);
    parent->SetActive(false);
    a->Hide();
    EXPECT_FALSE(a->IsTweening());
    EXPECT_EQ(a->transform().localScale, mid);
}

class ScaleAnimatorTest : public PetTest {
protected:
    ScaleAnimatorTest() {
        panel = world.CreateObject("Panel");
        // The panel is switched off before the animator is added, so nothing plays until a test
        // activates it, and a test can set the shuffle seed first.
        panel->SetActive(false);
        for (int i = 0; i < 5; ++i) AddChild("Item" + std::to_string(i), true);
        AddChild("Plain", false);  // no clip of that name: left alone
        panel->AddComponent<pet::ScaleAnimator>();
    }
    // Each pop-in clip reports its start through an event at time 0.
    void AddChild(const std::string& name, bool withClip) {
        GameObject* go = world.CreateObject(name);
        go->transform().SetParent(&panel->transform(), false);
        auto* a = go->AddComponentWith<Animation>([&](Animation& anim) {
            anim.playAutomatically = false;
            AnimationClip clip = ScaleClip(withClip ? "ScaleShowFast" : "Other", 0.2f,
                                           Vector3::zero(), Vector3::one());
            anim.AddClip(clip.AddEvent(0, "Popped"));
        });
        a->AddEventHandler("Popped", *a, [this, name](const AnimationEvent&) {
            order.push_back(name);
            frames.push_back(frame);
        });
        children.push_back(go);
    }
    // The counter moves on after the step, so a pop raised during the first step is recorded as
    // frame 0.
    void Run(int count) {
        for (int f = 0; f < count; ++f) {
            Step();
            ++frame;
        }
    }

    GameObject* panel = nullptr;
    std::vector<GameObject*> children;
    std::vector<std::string> order;
    std::vector<int> frames;
    int frame = 0;
};

TEST_F(ScaleAnimatorTest, ChildrenStartAtZeroAndPopInShuffledATenthApart) {
    core::TransformExtensions::SeedShuffle(5);
    panel->SetActive(true);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(children[i]->transform().localScale, Vector3::zero());
    EXPECT_EQ(children[5]->transform().localScale, Vector3::one());
    // Forty frames are 0.8 s. The last of five pops starts about 0.4 s in and its clip lasts 0.2
    // s, so all have reached full scale by then.
    Run(40);
    ASSERT_EQ(order.size(), 5u);
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_NEAR(frames[i] - frames[i - 1], 5, 1) << "0.1 s apart";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(children[i]->transform().localScale, Vector3::one());
    // Sorting removes the shuffle, leaving a check that each item popped exactly once and that
    // Plain did not.
    std::vector<std::string> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"Item0", "Item1", "Item2", "Item3", "Item4"}));

    const std::vector<std::string> first = order;
    core::TransformExtensions::SeedShuffle(5);
    panel->SetActive(false);
    panel->SetActive(true);
    order.clear();
    Run(40);
    EXPECT_EQ(order, first) << "the same seed, the same order";
}

TEST_F(ScaleAnimatorTest, DisablingCancelsTheChainAndEnablingStartsOneFreshChain) {
    panel->SetActive(true);
    // Seven frames are 0.14 s: the pops at about 0 and 0.1 s have happened, the one due at 0.2 s
    // has not.
    Run(7);
    EXPECT_EQ(order.size(), 2u);
    panel->SetActive(false);
    panel->SetActive(true);
    order.clear();
    // Sixty frames outlast a whole chain, so leftovers of the cancelled one would push the count
    // above five.
    Run(60);
    EXPECT_EQ(order.size(), 5u) << "one chain, not two";
}

TEST_F(ScaleAnimatorTest, APanelDestroyedMidChainPlaysNoMore) {
    panel->SetActive(true);
    Run(7);
    ASSERT_EQ(order.size(), 2u);
    DestroyImmediate(panel);
    // The children were destroyed with their panel, so the stored pointers are dropped. The
    // handlers wrote to the fixture, which is still alive.
    children.clear();
    Run(60);
    EXPECT_EQ(order.size(), 2u);
}

}  // namespace
}  // namespace pettest
