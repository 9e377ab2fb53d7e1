/*
 * Checks the software mixer sample by sample, without a world or a sound device. Voices are
 * started on short made-up buffers, frames are pulled from the mixer, and the floats are compared
 * with hand-worked values or with a second mixer. Output is interleaved stereo: frame n has its
 * left sample at 2 * n and its right one at 2 * n + 1. A pull moves running voices on, so the
 * order of pulls matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/mixer.h"

using namespace engine;

namespace {

SampleBuffer Constant(float value, std::size_t n) {
    return std::make_shared<const std::vector<float>>(n, value);
}

// Sample i is (i + 1) / n, so a value tells its place in the buffer and even the first sample
// differs from silence.
SampleBuffer Ramp(std::size_t n) {
    std::vector<float> s(n);
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<float>(i + 1) / static_cast<float>(n);
    return std::make_shared<const std::vector<float>>(std::move(s));
}

std::vector<float> MixFrames(Mixer& m, int frames) {
    // Filled with 9 so that a sample Mix does not write stands out from silence and from a clamped
    // value.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 9.0f);
    m.Mix(out.data(), frames);
    return out;
}

TEST(MixerTest, VoicesSumAndTheSumIsClampedNotWrapped) {
    Mixer m;
    m.Play(Constant(0.3f, 100));
    m.Play(Constant(0.4f, 100), {{0.5f, 1}});
    std::vector<float> out = MixFrames(m, 10);
    EXPECT_FLOAT_EQ(out[0], 0.3f + 0.2f);
    EXPECT_FLOAT_EQ(out[1], 0.7f);

    Mixer loud;
    for (int i = 0; i < 3; ++i) loud.Play(Constant(0.7f, 100));
    loud.Play(Constant(-0.9f, 100), {{0, 1}});
    loud.Play(Constant(-0.9f, 100), {{0, 1}});
    out = MixFrames(loud, 10);
    EXPECT_FLOAT_EQ(out[0], 1.0f);  // 2.1
    EXPECT_FLOAT_EQ(out[1], 0.3f);  // 2.1 - 1.8
    loud.Play(Constant(-0.9f, 100), {{0, 1}});
    loud.Play(Constant(-0.9f, 100), {{0, 1}});
    out = MixFrames(loud, 10);
    EXPECT_FLOAT_EQ(out[1], -1.0f);  // -1.5
}

TEST(MixerTest, AVoiceEndsAfterItsLastSampleUnlessItLoops) {
    Mixer m;
    VoiceId once = m.Play(Ramp(150));
    VoiceId looped = m.Play(Ramp(150), {{0, 1}, 1, true});
    std::vector<float> a = MixFrames(m, 100), b = MixFrames(m, 100);
    EXPECT_FLOAT_EQ(a[0], 1.0f / 150);
    // The first pull took samples 0 to 99, so frame 49 of the second is sample 149.
    EXPECT_FLOAT_EQ(b[2 * 49], 1.0f) << "the last sample";
    EXPECT_FLOAT_EQ(b[2 * 50], 0.0f) << "then silence";
    EXPECT_FALSE(m.IsPlaying(once));
    EXPECT_TRUE(m.IsPlaying(looped));
    EXPECT_FLOAT_EQ(b[2 * 50 + 1], 1.0f / 150) << "the loop starts over";
    for (int i = 0; i < 30; ++i) MixFrames(m, 100);
    EXPECT_EQ(m.voiceCount(), 1u);
    std::vector<float> c = MixFrames(m, 150);  // 3200 frames in: 3200 % 150 = 50
    EXPECT_FLOAT_EQ(c[1], 51.0f / 150);
}

TEST(MixerTest, GainChangesAndStopsGlideOverOneBuffer) {
    Mixer m;
    VoiceId v = m.Play(Constant(0.5f, 1000));
    m.SetGain(v, {0, 0.5f});
    std::vector<float> out = MixFrames(m, 100);
    // The left gain goes from 1 to 0 in 100 equal steps, the first already taken at frame 0: 0.99
    // there, 0.49 at frame 50 and 0 at frame 99.
    EXPECT_NEAR(out[0], 0.5f * 0.99f, 1e-5);
    EXPECT_NEAR(out[2 * 50], 0.5f * 0.49f, 1e-5);
    EXPECT_NEAR(out[2 * 99], 0.0f, 1e-5);
    EXPECT_NEAR(out[2 * 99 + 1], 0.25f, 1e-5);
    out = MixFrames(m, 100);
    EXPECT_FLOAT_EQ(out[2 * 10 + 1], 0.25f) << "steady at the new gain";

    m.Stop(v);
    // A stopped voice counts as not playing at once, but stays in the mixer for one more buffer to
    // fade out; a hard cut could be heard as a click.
    EXPECT_FALSE(m.IsPlaying(v));
    out = MixFrames(m, 100);
    EXPECT_GT(out[1], 0.2f);
    EXPECT_NEAR(out[2 * 99 + 1], 0, 1e-5);
    EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(MixerTest, PauseHoldsEveryVoiceInPlaceAndMuteSilencesWhileTimeRunsOn) {
    Mixer m, reference;
    for (Mixer* x : {&m, &reference}) {
        x->Play(Ramp(1000));
        x->Play(Ramp(400), {{0.5f, 0.5f}, 1, true});
    }
    MixFrames(m, 128);
    MixFrames(reference, 128);
    m.SetPaused(true);
    std::vector<float> held = MixFrames(m, 128);
    EXPECT_TRUE(std::all_of(held.begin(), held.end(), [](float v) { return v == 0; }));
    m.SetPaused(false);
    EXPECT_EQ(MixFrames(m, 128), MixFrames(reference, 128)) << "resumed where it was";

    VoiceId one = m.Play(Ramp(1000));
    // This voice is paused from the start and stopped before the last pull, so it adds nothing and
    // m can still match the reference.
    m.SetVoicePaused(one, true);
    m.SetMuted(true);
    std::vector<float> muted = MixFrames(m, 128);
    MixFrames(reference, 128);
    EXPECT_TRUE(std::all_of(muted.begin(), muted.end(), [](float v) { return v == 0; }));
    m.SetMuted(false);
    m.Stop(one);
    EXPECT_EQ(MixFrames(m, 128), MixFrames(reference, 128)) << "muted voices ran on";
}

TEST(MixerTest, RateReadsBetweenSamples) {
    Mixer m;
    VoiceId v = m.Play(Ramp(100), {{1, 1}, 0.5f});
    std::vector<float> out = MixFrames(m, 4);
    EXPECT_FLOAT_EQ(out[0], 0.01f);
    // Half a sample on, the value lies halfway between 0.01 and 0.02.
    EXPECT_FLOAT_EQ(out[2], 0.015f);
    EXPECT_FLOAT_EQ(out[4], 0.02f);
    m.SetRate(v, 2);
    out = MixFrames(m, 4);  // from 2.0: 2, 4, 6, 8
    EXPECT_FLOAT_EQ(out[0], 0.03f);
    EXPECT_FLOAT_EQ(out[6], 0.09f);
    // Voice id 0 means that nothing was started.
    EXPECT_EQ(m.Play(nullptr), 0u);
    EXPECT_EQ(m.Play(std::make_shared<const std::vector<float>>()), 0u);
}

}  // namespace
