/*
 * Tests the Animation component, which plays named clips on one object, by stepping a world and
 * looking at the pose, the clip time and the events heard. The fixture gives the object a 0.2 s
 * single-pass clip that drives its scale and a 0.5 s loop with an event halfway. Handlers
 * registered in SetUp write to two parallel lists: the event names, and whether a clip was still
 * playing when each arrived. Frames last 0.02 s, and the expected numbers follow from that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/engine.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

/// A popup's grow-in clip: the scale follows the clip time and an event marks its end.
AnimationClip ScaleShow(float length) {
    AnimationClip clip("ScaleShowFast", length);
    clip.sample = [length](GameObject& target, float t, float) {
        float s = t / length;
        target.transform().localScale = {s, s, s};
    };
    clip.AddEvent(length, "Shown");
    return clip;
}

class AnimationTest : public testsupport::EnvironmentTest {
protected:
    // Members are initialised in this order, and each of the next two is built from the one before
    // it.
    World world;
    GameObject* go = world.CreateObject("Popup");
    Animation* animation = go->AddComponentWith<Animation>([](Animation& a) {
        a.AddClip(ScaleShow(0.2f));
        a.AddClip(AnimationClip("Pulse", 0.5f, true).AddEvent(0.25f, "Beat"));
        a.playAutomatically = false;
    });
    std::vector<std::string> heard;
    std::vector<bool> playingWhenHeard;

    void SetUp() override {
        for (const char* name : {"Shown", "Beat"})
            animation->AddEventHandler(name, *animation, [this](const AnimationEvent& e) {
                heard.push_back(e.functionName);
                // Asked inside the handler, because the order of stopping the clip and raising its
                // event can be seen only at that moment.
                playingWhenHeard.push_back(animation->isPlaying());
            });
    }
};

TEST_F(AnimationTest, SinglePassClipEndsAtItsLengthWithTheFinalPose) {
    go->transform().localScale = {0, 0, 0};
    ASSERT_TRUE(animation->Play("ScaleShowFast"));
    EXPECT_TRUE(animation->IsPlaying("ScaleShowFast"));
    world.RunFrames(9);  // 0.18 s
    EXPECT_TRUE(animation->isPlaying());
    // The pose is t / length, so nine frames give 0.18 / 0.2 = 0.9.
    EXPECT_NEAR(go->transform().localScale.x, 0.9f, 1e-5);
    world.Step(0.02);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(go->transform().localScale.x, 1.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"Shown"}));
    // The clip has already stopped when its end event arrives, so a handler can start another clip
    // without having it stopped again.
    EXPECT_EQ(playingWhenHeard, (std::vector<bool>{false}));
    world.RunFor(1);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(AnimationTest, PlayAgainRestartsFromTheBeginning) {
    animation->Play("ScaleShowFast");
    // Five frames use up 0.1 s. Without a restart, the nine frames after the second Play would
    // reach 0.28 s, past the 0.2 s end.
    world.RunFrames(5);
    animation->Play("ScaleShowFast");
    EXPECT_DOUBLE_EQ(animation->time(), 0);
    world.RunFrames(9);
    EXPECT_TRUE(animation->isPlaying()) << "the second play has its own full length";
    world.Step(0.02);
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, LoopPlaysUntilStoppedOrReplaced) {
    animation->Play("Pulse");
    world.RunFor(1.5);
    EXPECT_TRUE(animation->IsPlaying("Pulse"));
    // Beats fall at 0.25, 0.75 and 1.25 s, which makes three within 1.5 s.
    EXPECT_EQ(heard.size(), 3u);
    animation->Play("ScaleShowFast");
    EXPECT_FALSE(animation->IsPlaying("Pulse"));
    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(animation->playingClip(), "");
}

TEST_F(AnimationTest, PlaysAutomaticallyOnActivationAndStopsWhenDeactivated) {
    animation->playAutomatically = true;
    animation->defaultClip = "Pulse";
    go->SetActive(false);
    EXPECT_FALSE(animation->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(animation->IsPlaying("Pulse"));
    // Stops short of the beat at 0.25 s. The 0.1 s after the pause carries the clip to 0.3 s, so
    // the beat is heard once, and the second spent disabled adds none.
    world.RunFor(0.2);
    animation->SetEnabled(false);  // a pause: the clip keeps its place
    world.RunFor(1);
    EXPECT_NEAR(animation->time(), 0.2, 1e-6);
    animation->SetEnabled(true);
    world.RunFor(0.1);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(AnimationTest, UnknownClipIsRefusedWithAWarning) {
    LogCapture log;
    EXPECT_FALSE(animation->Play("Missing"));
    EXPECT_FALSE(animation->Play()) << "no default clip";
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "no clip 'Missing'"));
    EXPECT_TRUE(animation->HasClip("Pulse"));
}

TEST_F(AnimationTest, HandlerMayStartTheNextClipFromTheEndEvent) {
    // This handler joins the one from SetUp for the same event, so "Shown" is still recorded in
    // heard.
    animation->AddEventHandler("Shown", *animation,
                               [this](const AnimationEvent&) { animation->Play("Pulse"); });
    animation->Play("ScaleShowFast");
    world.RunFor(0.2);
    EXPECT_TRUE(animation->IsPlaying("Pulse"));
    // Takes the new clip just past its beat at 0.25 s.
    world.RunFor(0.26);
    EXPECT_EQ(heard, (std::vector<std::string>{"Shown", "Beat"}));
}

TEST_F(AnimationTest, RaiseEventReachesTheHandler) {
    // No clip is playing here, so an event can be raised by hand without one.
    EXPECT_TRUE(animation->RaiseEvent("Beat"));
    EXPECT_EQ(heard, (std::vector<std::string>{"Beat"}));
}

}  // namespace
