/*
 * Wires a speech bubble, an avatar and a source of numbered messages together by hand, without
 * loading a scene, and checks when the bubble fades and whether it reports its end. Text reaches
 * the bubble directly or through the message source, which holds back while the avatar is busy;
 * the bubble's end event in turn frees the avatar. The last test covers a shadow that follows a
 * target. Time moves when a test steps the world.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_kit.h"
#include "games/pet/avatar/avatar_animation.h"
#include "games/pet/avatar/follow_shadow.h"
#include "games/pet/bubbles/bable.h"
#include "games/pet/bubbles/popup_bable.h"
#include "pet_fixture.h"

namespace pettest {
namespace {

using namespace engine;

class BubbleTest : public PetTest {
protected:
    BubbleTest() {
        GameObject* canvas = world.CreateObject("Canvas");
        ui::MakeCanvas(*canvas, 0);
        GameObject* go =
            ui::MakeRect("Bubble", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {300, 100});
        auto* group = go->AddComponent<CanvasGroup>();
        auto* fade = go->AddComponentWith<pet::CanvasAnimation>([&](pet::CanvasAnimation& a) {
            a._canvasGroup = group;
            a._time = 0.2f;
        });
        Text* text = ui::AddText(*go, "", 30);
        bable = go->AddComponentWith<pet::Bable>([&](pet::Bable& b) {
            b._text = text;
            b._canvasAnimation = fade;
            b._timeShowMessage = 3;
        });
        bable->EndAnimation.Subscribe([this] { ++ends; });
        avatar = world.CreateObject("Pet")->AddComponentWith<pet::AvatarAnimation>(
            [&](pet::AvatarAnimation& a) { a._bable = bable; });
        messages = world.CreateObject("PopupBable")
                       ->AddComponentWith<pet::PopupBable>([&](pet::PopupBable& p) {
                           p._bable = bable;
                           p._avatarAnimation = avatar;
                       });
        Step();
    }
    // Find gives null for a faded bubble, yet the object lives on: the tests hand `bable` new
    // answers after it has gone.
    bool Shown() { return world.Find("Bubble") != nullptr; }
    pet::Answer answer{"A", 30, 100, false, "Thanks!", ""};

    pet::Bable* bable = nullptr;
    pet::AvatarAnimation* avatar = nullptr;
    pet::PopupBable* messages = nullptr;
    int ends = 0;
};

TEST_F(BubbleTest, TheGreetingFadesAfterFiveSecondsWithoutAnEnd) {
    EXPECT_EQ(bable->text(), "Hello!");
    world.RunFor(4.9, kFrame);
    EXPECT_TRUE(Shown());
    // The 5 s display and the 0.2 s fade are over at about 5.2 s, inside the 5.4 s run by now.
    world.RunFor(0.5, kFrame);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(ends, 0);
}

TEST_F(BubbleTest, AnAnswerReportsItsEndAlsoWhenHiddenEarlyButNotWhenReplaced) {
    bable->SetAnswer(answer);
    EXPECT_EQ(bable->text(), "Thanks!");
    world.RunFor(3.5, kFrame);
    EXPECT_EQ(ends, 1) << "after its own time";

    bable->SetAnswer(answer);
    Step(10);
    bable->Hide();
    world.RunFor(0.5, kFrame);
    EXPECT_EQ(ends, 2) << "hidden early";

    bable->SetAnswer(answer);
    Step(10);
    // The replacement is gone after about 1.2 s, but the run goes past the 3.2 s the dropped
    // answer needed, so a timer left over from it would show as a third end.
    bable->ShowBable("Low energy.", 1);
    world.RunFor(4, kFrame);
    EXPECT_EQ(ends, 2) << "replaced by a message of its own time";
    EXPECT_FALSE(Shown());
}

TEST_F(BubbleTest, MessagesByIndexWaitForAnIdleAvatarAndRefuseOtherIndices) {
    messages->ShowBable(6, 3);
    EXPECT_EQ(bable->text(), "Fuel tank is full .");
    messages->ShowBable(8, 5);
    EXPECT_EQ(bable->text(), "We need some DIMONDS");
    // Index 8 was accepted just above, so 9 is the first past the end and -1 the first before the
    // start; each logs one error and leaves the text alone.
    messages->ShowBable(9, 5);
    messages->ShowBable(-1, 5);
    EXPECT_EQ(bable->text(), "We need some DIMONDS");
    EXPECT_EQ(log.Count(LogLevel::Error, "there is no message"), 2);
    avatar->OnClickButton(core::TypePopup::eat);
    messages->ShowBable(4, 3);
    EXPECT_EQ(bable->text(), "We need some DIMONDS") << "the avatar is busy";
}

TEST_F(BubbleTest, TwoOverlappingActionsKeepTheFlagUntilTheSecondAnswerHasGone) {
    avatar->OnClickButton(core::TypePopup::eat);
    avatar->OnClickButton(core::TypePopup::gas);
    bable->SetAnswer(answer);
    // The first answer is over by now, but its end settles one of the two clicks, so the flag has
    // to stay set.
    world.RunFor(3.5, kFrame);
    EXPECT_TRUE(avatar->AnimationPlay);
    bable->SetAnswer(answer);
    world.RunFor(3.5, kFrame);
    EXPECT_FALSE(avatar->AnimationPlay);
}

TEST_F(PetTest, TheShadowFollowsOnlyInXAndKeepsItsHeightPlusTheOffset) {
    GameObject* target = world.CreateObject("PetBody");
    GameObject* shadow = world.CreateObject("Shadow");
    shadow->transform().localPosition = {0, -2, 1};
    shadow->AddComponentWith<pet::FollowShadow>([&](pet::FollowShadow& f) {
        f._target = target;
        f._offset = {0.5f, 0.25f, 0};
    });
    for (float x : {1.f, -3.f}) {
        target->transform().localPosition = {x, 4, 7};
        // Three frames show that the offset does not add up: y stays -2 + 0.25 = -1.75, where
        // adding it in each frame would give -1.25.
        Step(3);
        EXPECT_EQ(shadow->transform().position(), (Vector3{x + 0.5f, -1.75f, 1})) << x;
    }
}

}  // namespace
}  // namespace pettest
