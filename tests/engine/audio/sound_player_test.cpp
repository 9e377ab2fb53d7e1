/*
 * Checks the way from game calls to sound: events and audio sources are noted while a frame runs,
 * the player turns them into mixer voices when the world steps, and the tests pull samples from
 * the mixer to measure what is heard. A change to a source therefore needs a world step before it
 * shows in the mix, and often one more buffer for the mixer's glide or fade. Loudness is judged by
 * the peak on either side.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/sound_player.h"
#include "engine/engine.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

constexpr int kBuffer = 480;  // 10 ms

// Two recipes with known peaks: beep lasts 0.1 s at 0.5, hum loops at 0.4. The names given to them
// are what events, clips and objects are looked up by.
SoundTable SmallTable() {
    SoundTable t;
    t.Define("beep", recipes::Tone(Wave::Square, 440, 0.1f, {0, 0, 1, 0}, 0.5f));
    t.Define("hum",
             recipes::Loop({{Wave::Sine, 200, 200, 0, 0.25f, 1, {0, 0, 1, 0}}}, 0.25f, 0.4f));
    t.Name("beep", {"event:/Test/Beep", "Beep", "s_beep"});
    t.Name("hum", {"Hum"});
    return t;
}

struct Peaks {
    float left = 0, right = 0;
};

class SoundPlayerTest : public testsupport::EnvironmentTest {
protected:
    World world;
    Mixer mixer;
    // Built from the world and the mixer, so it is declared after them and destroyed before them.
    SoundPlayer player{world, mixer, SmallTable()};

    // After the fixture's objects are made: their making is not part of any case.
    void SetUp() override {
        SoundEvents::Clear();
        AudioRecord::Clear();
    }

    // Pulls sound without stepping the world, so game time and sound time move on separately in
    // these tests.
    std::vector<float> Mix(int frames = kBuffer) {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        mixer.Mix(out.data(), frames);
        return out;
    }
    static Peaks PeakOf(const std::vector<float>& out) {
        Peaks p;
        for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
            p.left = std::max(p.left, std::fabs(out[i]));
            p.right = std::max(p.right, std::fabs(out[i + 1]));
        }
        return p;
    }
    AudioSource* Source(const char* clip, float seconds, bool loop = false) {
        GameObject* go = world.CreateObject("Speaker");
        return go->AddComponentWith<AudioSource>([&](AudioSource& s) {
            s.clip = AudioClip(clip, seconds);
            s.loop = loop;
            s.playOnAwake = false;
        });
    }
    void Listener(Vector3 at) {
        GameObject* go = world.CreateObject("Main Camera");
        go->transform().SetPosition(at);
        go->AddComponent<AudioListener>();  // before the first frame, which looks for it
    }
};

TEST_F(SoundPlayerTest, AnEventSoundsForExactlyItsRecipesLengthAfterTheFrame) {
    SoundEvents::PlayOneShot("event:/Test/Beep");
    EXPECT_EQ(mixer.voiceCount(), 0u) << "nothing before the frame is over";
    world.Step(0.02);
    ASSERT_EQ(mixer.voiceCount(), 1u);
    std::vector<float> out = Mix(4799);
    EXPECT_NEAR(PeakOf(out).left, 0.5f, 1e-5);
    EXPECT_NEAR(PeakOf(out).right, 0.5f, 1e-5) << "at the origin: centred, full";
    EXPECT_EQ(mixer.voiceCount(), 1u);
    Mix(1);
    EXPECT_EQ(mixer.voiceCount(), 0u) << "4800 samples: 0.1 s at 48 kHz";
}

TEST_F(SoundPlayerTest, VolumeScalesThePeakAndMuteSilencesAsTheyChange) {
    AudioSource* s = Source("Hum", 1, true);
    s->Play();
    world.Step(0.02);
    const float full = PeakOf(Mix(2400)).left;
    EXPECT_NEAR(full, 0.4f, 1e-4);

    s->volume = 0.5f;  // a sound switch sets the field; no call is made
    world.Step(0.02);
    // The mixer glides from the old volume to the new one over this buffer, so its peak is not
    // measured.
    Mix();  // the glide
    EXPECT_NEAR(PeakOf(Mix(2400)).left, full / 2, 1e-4);

    s->mute = true;
    world.Step(0.02);
    Mix();
    EXPECT_EQ(PeakOf(Mix()).left, 0.0f);
    EXPECT_TRUE(s->isPlaying());

    // A source muted from the start is silent too.
    AudioSource* quiet = Source("Beep", 1);
    quiet->mute = true;
    // Stopped so that the quiet source is the one left to measure.
    s->Stop();
    quiet->Play();
    world.Step(0.02);
    Mix();
    EXPECT_EQ(PeakOf(Mix()).right, 0.0f);
}

TEST_F(SoundPlayerTest, ASoundAtTheListenersLeftIsLouderOnTheLeftAndFarOnesAreQuieter) {
    Listener({0, 10, 0});
    struct Case {
        Vector3 at;
        bool leftLouder, rightLouder;
    };
    float nearPeak = 0;
    // A pull of 4800 frames uses up a whole beep, so no case leaks sound into the next.
    for (const Case& c : {Case{{-8, 0, 0}, true, false}, Case{{8, 0, 0}, false, true},
                          Case{{0, 0, 0}, false, false}}) {
        SoundEvents::PlayOneShot("event:/Test/Beep", c.at);
        world.Step(0.02);
        Peaks p = PeakOf(Mix(4800));
        EXPECT_EQ(p.left > p.right + 0.05f, c.leftLouder) << c.at.x;
        EXPECT_EQ(p.right > p.left + 0.05f, c.rightLouder) << c.at.x;
        nearPeak = std::max({nearPeak, p.left, p.right});
    }
    SoundEvents::PlayOneShot("event:/Test/Beep", {-40, 0, 0});
    world.Step(0.02);
    Peaks far = PeakOf(Mix(4800));
    EXPECT_LT(far.left, nearPeak / 2);
    EXPECT_GT(far.left, 0);
    SoundEvents::PlayOneShot("event:/Test/Beep", {-200, 0, 0});
    world.Step(0.02);
    EXPECT_EQ(PeakOf(Mix(4800)).left, 0.0f) << "beyond the listener's reach";

    // A placed source, and a clip at a point, are heard the same way.
    AudioSource* s = Source("Beep", 0.1f);
    s->spatialBlend = 1;
    s->transform().SetPosition({8, 0, 0});
    s->Play();
    // Both sounds lie to the right and are mixed into the same buffer, so the check is on their
    // sum.
    AudioSource::PlayClipAtPoint(AudioClip("Beep", 0.1f), {8, 0, 0});
    world.Step(0.02);
    Peaks p = PeakOf(Mix(4800));
    EXPECT_GT(p.right, p.left + 0.1f);
}

TEST_F(SoundPlayerTest, ALoopPlaysAcrossBuffersUntilItsSourceStopsIsDisabledOrGoes) {
    AudioSource* s = Source("Hum", 1, true);
    s->Play();
    world.Step(0.02);
    // 100 buffers are one second of sound with no world step between them: the mixer repeats the
    // loop on its own.
    for (int i = 0; i < 100; ++i) ASSERT_GT(PeakOf(Mix()).left, 0.3f) << "buffer " << i;
    s->Stop();
    world.Step(0.02);
    // One buffer for the fade; after it the voice is gone.
    Mix();
    EXPECT_EQ(mixer.voiceCount(), 0u);

    s->Play();
    world.Step(0.02);
    EXPECT_EQ(mixer.voiceCount(), 1u);
    s->SetEnabled(false);
    world.Step(0.02);
    Mix();
    EXPECT_EQ(mixer.voiceCount(), 0u);

    s->SetEnabled(true);
    s->Play();
    world.Step(0.02);
    EXPECT_EQ(mixer.voiceCount(), 1u);
    world.Destroy(&s->gameObject());
    world.Step(0.02);
    world.Step(0.02);
    Mix();
    EXPECT_EQ(mixer.voiceCount(), 0u);
    // The player must forget the destroyed source as well as silence it.
    EXPECT_EQ(player.followedSources(), 0u);
}

TEST_F(SoundPlayerTest, AClipEndsWithItsGameTimeAndTheLastCallOfAFrameWins) {
    AudioSource* s = Source("Hum", 0.1f);  // a looping sound on a short clip that does not loop
    s->Play();
    world.Step(0.02);
    EXPECT_EQ(mixer.voiceCount(), 1u);
    // The hum would repeat for good, so the voice has to be ended from outside once the source's
    // 0.1 s of game time is over.
    world.RunFrames(10);  // 0.2 s of game time
    Mix();
    EXPECT_EQ(mixer.voiceCount(), 0u);

    s->Play();
    s->Stop();
    world.Step(0.02);
    EXPECT_EQ(mixer.voiceCount(), 0u) << "played and stopped in one frame: nothing";

    // Play while playing starts the clip again: one voice, from its start.
    s->loop = true;
    s->Play();
    world.Step(0.02);
    Mix(1000);
    // The restart puts a new voice in place of the running one, which is gone after the next
    // buffer, so the count is back to 1.
    s->Play();
    world.Step(0.02);
    Mix();
    EXPECT_EQ(mixer.voiceCount(), 1u);
}

TEST_F(SoundPlayerTest, APausedApplicationHoldsEveryVoiceAndResumesInPlace) {
    AudioSource* s = Source("Hum", 1, true);
    s->Play();
    SoundEvents::PlayOneShot("event:/Test/Beep");
    world.Step(0.02);
    Mix();
    std::vector<float> expected = Mix();  // what the second buffer sounds like

    // Again, with a pause between the first and the second buffer.
    mixer.StopAll();
    // This pull lets whatever StopAll leaves fading run out, since leftover sound would spoil the
    // exact comparison below.
    Mix();
    s->Play();
    SoundEvents::PlayOneShot("event:/Test/Beep");
    world.Step(0.02);
    Mix();
    world.SetApplicationPaused(true);
    world.Step(0.02);
    // 50 buffers are 0.5 s, longer than the 0.1 s beep: had it run on in silence, it would not be
    // in the buffer compared below.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(PeakOf(Mix()).left, 0.0f);
    world.SetApplicationPaused(false);
    world.Step(0.02);
    EXPECT_EQ(Mix(), expected);
}

TEST_F(SoundPlayerTest, NamesFallBackToTheSourcesObjectThenToABlipLoggedOnce) {
    LogCapture log;
    // The object's name is one of the names of beep, while the clip's name is not in the table.
    GameObject* go = world.CreateObject("s_beep");
    auto* s = go->AddComponentWith<AudioSource>([](AudioSource& a) {
        a.clip = AudioClip("clip-the-scene-named", 0.1f);
        a.playOnAwake = false;
    });
    s->Play();
    world.Step(0.02);
    EXPECT_EQ(player.Resolve("clip-the-scene-named", "s_beep").recipe, "beep");
    EXPECT_EQ(log.Count("No recipe"), 0);

    SoundEvents::PlayOneShot("event:/Nobody/Knows");
    SoundEvents::PlayOneShot("event:/Nobody/Knows");
    world.Step(0.02);
    // One beep and two blips: the second unknown event is played too, but its warning is not
    // repeated.
    EXPECT_EQ(mixer.voiceCount(), 3u) << "the unknown event is heard all the same";
    EXPECT_EQ(log.Count(LogLevel::Warning, "No recipe for the sound \"event:/Nobody/Knows\""), 1);
}

}  // namespace
