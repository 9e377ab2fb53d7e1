/*
 * Checks when an audio source counts as playing, where it stands in its clip, and what the shared
 * record keeps of the calls made. No sound is produced: a source's place in its clip follows game
 * time, so the tests step the world and read the source. The record is shared by all sources, so
 * it is cleared before each case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

class AudioSourceTest : public testsupport::EnvironmentTest {
protected:
    World world;
    GameObject* go = world.CreateObject("Imposter");
    // The callback sets the fields before the source wakes; with playOnAwake still on, it would
    // start by itself.
    AudioSource* source = go->AddComponentWith<AudioSource>([](AudioSource& s) {
        s.clip = AudioClip("Walk", 1.0f);
        s.playOnAwake = false;
        s.volume = 0.8f;
    });

    // After the fixture's objects are made: their making is not part of any case.
    void SetUp() override { AudioRecord::Clear(); }
};

TEST_F(AudioSourceTest, SingleClipStopsPlayingOnceItsLengthHasPassed) {
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    world.RunFrames(49);  // game time 0.98
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.98, 1e-9);
    world.Step(0.02);  // 1.0
    EXPECT_FALSE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWrapsItsTime) {
    source->loop = true;
    source->Play();
    // Ten whole passes of the 1 s clip are dropped, which leaves 0.5.
    world.RunFor(10.5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5, 1e-6);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndPitchShortensTheClip) {
    source->pitch = 2;
    source->Play();
    world.RunFor(0.2);  // 0.4 s of clip
    source->Pause();
    world.RunFor(5);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4, 1e-6);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // 0.6 s of the clip is left, which takes 0.3 s at double pitch: 0.28 s brings it to 0.96, and
    // the last 0.02 s ends it.
    world.RunFor(0.28);
    EXPECT_TRUE(source->isPlaying());
    world.RunFor(0.02);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, FrozenGameTimeHoldsTheClip) {
    source->Play();
    world.time().timeScale = 0;
    // Five unscaled seconds are far longer than the 1 s clip, so it would have ended if it did not
    // follow game time.
    world.RunFor(5);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsDoNotDisturbTheMainClip) {
    source->loop = true;
    source->Play();
    world.RunFor(0.5);
    source->PlayOneShot(AudioClip("VentIn", 0.3f), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip.name, "Walk");
    EXPECT_NEAR(source->time(), 0.5, 1e-6);
    auto actions = AudioRecord::Of(*source);
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[1].kind, AudioActionKind::PlayOneShot);
    EXPECT_EQ(actions[1].clip, "VentIn");
    // The one-shot's scale is multiplied by the source's volume: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(actions[1].volume, 0.4f);
}

TEST_F(AudioSourceTest, EveryCallIsRecordedInOrderWithTheSourcesPlace) {
    go->transform().SetPosition({3, 0, 4});
    source->Play();
    world.RunFrames(5);
    source->Pause();
    source->UnPause();
    // The clip changes after the first Play. Its record keeps the name Walk and the later Play is
    // recorded as Vent, so one of the two plays counts for Vent.
    source->clip = AudioClip("Vent", 0.5f);
    source->Stop();
    source->Play();
    std::vector<AudioActionKind> kinds;
    for (const AudioAction& a : AudioRecord::Of(*source)) kinds.push_back(a.kind);
    using K = AudioActionKind;
    EXPECT_EQ(kinds, (std::vector<K>{K::Play, K::Pause, K::UnPause, K::Stop, K::Play}));
    const AudioAction& first = AudioRecord::Actions().front();
    EXPECT_EQ(first.object, "Imposter");
    EXPECT_EQ(first.clip, "Walk");
    EXPECT_FLOAT_EQ(first.volume, 0.8f);
    EXPECT_FLOAT_EQ(first.position.z, 4);
    // The second action is the pause, five frames of 0.02 s after the start.
    EXPECT_NEAR(AudioRecord::Actions()[1].time, 0.1, 1e-9);
    EXPECT_EQ(AudioRecord::Count(AudioActionKind::Play, "Vent"), 1);
    EXPECT_EQ(AudioRecord::Count(AudioActionKind::Play), 2);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnEachActivationAndDeactivationStops) {
    GameObject* door = world.CreateObject("Door");
    // playOnAwake is left at its default, which plays the clip as soon as the component is added.
    auto* loopSource = door->AddComponentWith<AudioSource>([](AudioSource& s) {
        s.clip = AudioClip("Hum", 2.0f);
        s.loop = true;
    });
    EXPECT_TRUE(loopSource->isPlaying());
    door->SetActive(false);
    EXPECT_FALSE(loopSource->isPlaying());
    door->SetActive(true);
    EXPECT_TRUE(loopSource->isPlaying());
    // One play comes from adding the component, the other from the second activation; both are
    // recorded like a call.
    EXPECT_EQ(AudioRecord::Count(AudioActionKind::Play, "Hum"), 2);
    EXPECT_EQ(AudioRecord::Count(AudioActionKind::Stop), 0)
        << "stopping by deactivation is no call";
}

TEST_F(AudioSourceTest, SourceWithoutAClipRecordsTheCallButDoesNotPlay) {
    source->clip = AudioClip();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioRecord::Count(AudioActionKind::Play), 1);
}

TEST_F(AudioSourceTest, DisabledOrInactiveSourceDoesNotPlay) {
    LogCapture log;
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);
    go->SetActive(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    // Both refused calls warn, yet both are still recorded as plays.
    EXPECT_EQ(log.Count(LogLevel::Warning, "disabled audio source"), 2);
    EXPECT_EQ(AudioRecord::Count(AudioActionKind::Play), 2);
}

TEST_F(AudioSourceTest, MutedSourceRecordsSilenceAndClipAtPointHasNoSource) {
    source->mute = true;
    source->Play();
    AudioSource::PlayClipAtPoint(AudioClip("Step2", 0.3f), {1, 2, 3}, 0.5f);
    const auto& a = AudioRecord::Actions();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_FLOAT_EQ(a[0].volume, 0);
    EXPECT_EQ(a[1].kind, AudioActionKind::PlayClipAtPoint);
    // A clip at a point belongs to no source, which the id 0 marks.
    EXPECT_EQ(a[1].sourceId, 0u);
    EXPECT_FLOAT_EQ(a[1].position.y, 2);
    EXPECT_FLOAT_EQ(a[1].volume, 0.5f);
}

TEST_F(AudioSourceTest, ListenersHearActionsAsTheyHappen) {
    std::vector<std::string> heard;
    int id = AudioRecord::recorded().Subscribe([&](const AudioAction& a) {
        heard.push_back(std::string(AudioActionName(a.kind)) + " " + a.clip);
    });
    source->Play();
    source->Stop();
    // The id from Subscribe ends the listening, so the last Play adds nothing to the list.
    AudioRecord::recorded().Unsubscribe(id);
    source->Play();
    EXPECT_EQ(heard, (std::vector<std::string>{"Play Walk", "Stop Walk"}));
}

}  // namespace
