/*
 * Renders sound recipes to sample buffers and judges them by measurement, with no stored
 * waveforms: buffer length gives the duration, peak the loudness and sign changes the pitch. The
 * rendering tests use one sample rate, so a sample index divided by 48000 is a time in seconds.
 * The sound table is tested without rendering, by looking up names and checking both the recipe
 * found and the route that found it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/sound_table.h"
#include "engine/audio/synth.h"

using namespace engine;

namespace {

constexpr int kRate = 48000;

// The end is clamped to the buffer, so the default reads to the last sample; an empty range gives
// 0.
float Peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float p = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

// Zero crossings per second, about twice the frequency of a plain tone.
double Crossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    // A sample of exactly 0 counts as positive, so a wave that touches zero from above adds
    // nothing. Unlike in Peak nothing is clamped: the range must be non-empty and inside the
    // buffer.
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n / (static_cast<double>(to - from) / kRate);
}

TEST(SynthTest, EveryShapeRendersItsLengthAtItsLevelAndEndsAtRest) {
    struct Case {
        const char* what;
        SoundRecipe recipe;
        float seconds;
    };
    // The last number is the expected length. The chord's three 0.2 s notes start 0.1 s apart, so
    // the last ends at 0.1 + 0.1 + 0.2 = 0.4 s; the joined tone starts at 0.3 s and lasts 0.1 s.
    const Case cases[] = {
        {"tone", recipes::Tone(Wave::Square, 440, 0.2f, {}, 0.4f), 0.2f},
        {"sweep", recipes::Sweep(Wave::Saw, 200, 800, 0.3f, {}, 0.5f), 0.3f},
        {"noise", recipes::NoiseBurst(4000, 200, 0.25f, {}, 0.6f), 0.25f},
        {"chord", recipes::Chord(Wave::Triangle, {440, 550, 660}, 0.2f, {}, 0.5f, 0.1f), 0.4f},
        {"loop", recipes::Loop({{Wave::Sine, 300, 300, 0, 0.1f, 1, {}}}, 0.5f, 0.3f), 0.5f},
        {"joined",
         recipes::Tone(Wave::Sine, 300, 0.1f).With(recipes::Tone(Wave::Sine, 600, 0.1f), 0.3f),
         0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> s = Render(c.recipe, kRate);
        EXPECT_EQ(s.size(), static_cast<std::size_t>(std::lround(c.seconds * kRate)));
        EXPECT_NEAR(Peak(s), c.recipe.level, 1e-5);
        EXPECT_LT(std::fabs(s.back()), 0.01f);
        EXPECT_EQ(s, Render(c.recipe, kRate)) << "the same recipe renders the same samples";
    }
}

TEST(SynthTest, ToneAndSweepHaveTheirPitchAndEnvelopesShapeTheLoudness) {
    Envelope flat{0, 0, 1, 0};
    std::vector<float> a = Render(recipes::Tone(Wave::Sine, 440, 0.5f, flat), kRate);
    EXPECT_NEAR(Crossings(a, 0, a.size()), 880, 8);

    std::vector<float> up = Render(recipes::Sweep(Wave::Sine, 200, 800, 1.0f, flat), kRate);
    // 4800 samples are 0.1 s, so the average pitch is about that at 0.05 s. A sweep rising by
    // equal ratios is then at 200 * 4^0.05, about 214 Hz, where a straight one would be at 230.
    EXPECT_NEAR(Crossings(up, 0, 4800), 2 * 214, 30) << "starts near 200 Hz";
    EXPECT_NEAR(Crossings(up, up.size() - 4800, up.size()), 2 * 750, 60) << "ends near 800 Hz";

    // A percussive envelope: loud at the start, quiet by the end; a swell the other way round.
    std::vector<float> hit =
        Render(recipes::Tone(Wave::Sine, 440, 0.5f, {0.002f, 0.05f, 0, 0}), kRate);
    EXPECT_GT(Peak(hit, 0, 2400), 10 * Peak(hit, 12000, 14400));
    std::vector<float> swell = Render(recipes::Tone(Wave::Sine, 440, 0.5f, {0.4f, 0, 1, 0}), kRate);
    // The attack lasts 0.4 s, which is sample 19200. A straight rise has reached 0.05 / 0.4, an
    // eighth, after the first 2400 samples.
    EXPECT_LT(Peak(swell, 0, 2400), 0.2f * Peak(swell, 19200, 21600));
}

TEST(SynthTest, ALoopJoinsItselfWhereItsLayersWrap) {
    // A note that starts before the end of the period runs on at its start.
    SoundRecipe r = recipes::Loop({{Wave::Sine, 300, 300, 0.4f, 0.2f, 1, {0, 0, 1, 0}}}, 0.5f);
    // The note runs from 0.4 to 0.6 s in a period of 0.5 s, so its last 0.1 s lands on samples 0
    // to 4800.
    std::vector<float> s = Render(r, kRate);
    EXPECT_GT(Peak(s, 0, 4800), 0.4f);          // the wrapped tail
    EXPECT_LT(Peak(s, 7200, 16800), 1e-6f);     // silence between
    EXPECT_GT(Peak(s, 19200, s.size()), 0.4f);  // the head
    // Played in a loop, these two samples are neighbours. A full-scale 300 Hz sine moves at most
    // about 0.039 per sample, so the limit passes a smooth join but not a click.
    EXPECT_LT(std::fabs(s.back() - s.front()), 0.05f);
}

TEST(SoundTableTest, NamesMatchWithoutCaseByTheirLastSegmentThenByKeywordElseTheBlip) {
    SoundTable t;
    t.Define("door", recipes::NoiseBurst(900, 100, 0.3f));
    t.Define("coin", recipes::Tone(Wave::Square, 988, 0.2f));
    t.Name("door", {"event:/Hunt/DoorsClosed"});
    t.Name("coin", {"click"});
    t.Keyword("coin", {"coin"});

    struct Case {
        const char* name;
        const char* recipe;
        SoundTable::How how;
    };
    for (const Case& c : {
             Case{"event:/Hunt/DoorsClosed", "door", SoundTable::How::Name},
             Case{"EVENT:/hunt/doors closed", "door", SoundTable::How::Name},
             Case{"event:/Sort Imposter/Click", "coin", SoundTable::How::Name},
             Case{"BigCoinDrop", "coin", SoundTable::How::Keyword},
             Case{"event:/Unknown", SoundTable::kFallback, SoundTable::How::Fallback},
             Case{"", SoundTable::kFallback, SoundTable::How::Fallback},
         }) {
        SCOPED_TRACE(c.name);
        SoundTable::Match m = t.Find(c.name);
        EXPECT_EQ(m.recipe, c.recipe);
        EXPECT_EQ(m.how, c.how);
    }
    EXPECT_NE(t.Recipe(SoundTable::kFallback), nullptr);
    EXPECT_TRUE(t.Undefined().empty());
    // Naming a recipe that was never defined is accepted and shows up in Undefined.
    t.Name("missing", {"x"});
    EXPECT_EQ(t.Undefined(), std::vector<std::string>{"missing"});
}

}  // namespace
