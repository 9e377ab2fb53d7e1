/*
 * Describes the game's sounds as recipes of waves and noise and collects them in one table. The
 * small helpers build recipes that need several timed layers, and DefineRecipes stores each under
 * a short name. The naming steps then connect the sound names used by the games, and keywords
 * found in such names, to those recipes. A recipe name is therefore a key shared by several
 * functions, and renaming one means changing each place that uses it. RunWindowed passes the
 * finished table to the desktop sound.
 */
#include "app/game_sounds.h"

#include "app/build_list.h"

#include <initializer_list>
#include <utility>

namespace app {

namespace {

using engine::Envelope;
using engine::Note;
using engine::SoundLayer;
using engine::SoundRecipe;
using engine::Wave;
using namespace engine::recipes;

// Envelopes by feel.
constexpr Envelope kTick{0.001f, 0.015f, 0, 0.01f};
constexpr Envelope kPluck{0.002f, 0.06f, 0, 0.03f};
constexpr Envelope kThud{0.002f, 0.03f, 0, 0.03f};
constexpr Envelope kHit{0.001f, 0.09f, 0, 0.08f};
constexpr Envelope kSwell{0.06f, 0, 1, 0.15f};
constexpr Envelope kHeld{0.01f, 0.4f, 0.5f, 0.08f};

// Makes one layer per pair of start time and frequency. The frequency is given twice, as start and
// end, so the pitch holds steady. `each` is the length of every note and may exceed the gap to the
// next, in which case the notes overlap.
SoundRecipe Steps(std::initializer_list<std::pair<float, float>> notes, Wave wave, float each,
                  Envelope envelope, float level) {
    SoundRecipe r;
    r.level = level;
    for (auto [at, hz] : notes) r.layers.push_back({wave, hz, hz, at, each, 1, envelope});
    return r;
}

// A short noise falling from 900 to 180 gives the scrape, and the 85 Hz sine under it gives the
// weight.
SoundRecipe Footstep() {
    return NoiseBurst(900, 180, 0.09f, kThud, 0.3f).With(Tone(Wave::Sine, 85, 0.08f, kThud));
}

SoundRecipe WalkLoop() {
    SoundLayer thud{Wave::Noise, 700, 160, 0, 0.08f, 1, kThud};
    SoundLayer body{Wave::Sine, 80, 70, 0, 0.07f, 0.8f, kThud};
    std::vector<SoundLayer> layers;
    // Two steps, at 0 and 0.3 s, in a loop of 0.6 s: the gap from the second step to the repeat is
    // also 0.3 s, so the walk keeps an even beat. Changing one of these times alone makes it limp.
    for (float at : {0.0f, 0.3f}) {
        thud.start = body.start = at;
        layers.push_back(thud);
        layers.push_back(body);
    }
    return Loop(std::move(layers), 0.6f, 0.3f);
}

SoundRecipe Music() {
    // Four bars of a calm tune over a bass, 4 s round.
    std::vector<SoundLayer> layers;
    const float beat = 0.25f;
    // Values are offsets for Note, raised by 3 below: the first, 0, becomes Note(3) and the last,
    // -1, becomes Note(2). The 16 notes at 0.25 s each fill the 4 s loop, so the array, the loop
    // count and the loop length must change together.
    const float tune[] = {0, 4, 7, 4, 2, 5, 9, 5, 4, 7, 11, 7, 5, 4, 2, -1};
    for (int i = 0; i < 16; ++i)
        layers.push_back({Wave::Triangle, Note(3 + tune[i]), Note(3 + tune[i]), i * beat,
                          beat * 0.9f, 0.5f, kPluck});
    // One bass note for every four of the tune, so they start at 0, 1, 2 and 3 s. Each lasts 0.95
    // s, which leaves a short gap before the next.
    const float bass[] = {-21, -16, -19, -14};
    for (int i = 0; i < 4; ++i)
        layers.push_back({Wave::Sine, Note(bass[i]), Note(bass[i]), i * 4 * beat, 4 * beat * 0.95f,
                          0.7f, kHeld});
    return Loop(std::move(layers), 16 * beat, 0.22f);
}

// Each round is a high note and then a low one, 0.15 s apart and 0.14 s long. Three rounds start
// their notes at 0, 0.15, 0.3, 0.45, 0.6 and 0.75 s and end at 0.89 s.
SoundRecipe Alarm(int times) {
    SoundRecipe r;
    r.level = 0.3f;
    for (int i = 0; i < times; ++i) {
        r.layers.push_back({Wave::Square, Note(15), Note(15), i * 0.3f, 0.14f, 1, kHeld});
        r.layers.push_back({Wave::Square, Note(10), Note(10), i * 0.3f + 0.15f, 0.14f, 1, kHeld});
    }
    return r;
}

SoundRecipe Siren() {
    SoundRecipe r = Sweep(Wave::Saw, 450, 900, 0.45f, kSwell, 0.35f);
    // The second and third sweeps start at 0.45 and 0.9 s, just as the one before ends, and at the
    // pitch where it ended. The siren so rises, falls and rises without a jump, 1.35 s in all.
    return r.With(Sweep(Wave::Saw, 900, 450, 0.45f, kSwell), 0.45f)
        .With(Sweep(Wave::Saw, 450, 900, 0.45f, kSwell), 0.9f);
}

void DefineRecipes(engine::SoundTable& t) {
    // Interface.
    t.Define("click", Tone(Wave::Square, 1400, 0.035f, kTick, 0.25f));
    t.Define("ok", Chord(Wave::Triangle, {Note(12), Note(19)}, 0.1f, kPluck, 0.4f, 0.05f));
    t.Define("tick", Tone(Wave::Sine, 1000, 0.05f, kTick, 0.3f));
    t.Define("pop", Sweep(Wave::Sine, 300, 900, 0.1f, kPluck, 0.4f));
    t.Define("unpop", Sweep(Wave::Sine, 900, 300, 0.12f, kPluck, 0.35f));
    t.Define("chime", Chord(Wave::Sine, {Note(15), Note(19), Note(22)}, 0.5f, kPluck, 0.4f, 0.06f));
    // The second note starts at 0.06 s while the first, 0.25 s long, still sounds.
    t.Define("coin", Steps({{0, Note(14)}, {0.06f, Note(19)}}, Wave::Square, 0.25f, kPluck, 0.3f));
    // Two tones only 7 Hz apart beat against each other about seven times a second, which makes
    // the sound rough.
    t.Define("wrong", Chord(Wave::Square, {110, 117}, 0.28f, kHeld, 0.3f));
    t.Define(
        "win",
        Chord(Wave::Triangle, {Note(3), Note(7), Note(10), Note(15)}, 0.45f, kPluck, 0.45f, 0.1f)
            .With(Chord(Wave::Triangle, {Note(3), Note(7), Note(10), Note(15)}, 0.6f, kHeld),
                  0.45f));
    // Four falling notes 0.18 s apart, each 0.3 s long, so neighbours overlap by 0.12 s; the last
    // ends at 0.84 s.
    t.Define("lose", Steps({{0, Note(7)}, {0.18f, Note(6)}, {0.36f, Note(5)}, {0.54f, Note(4)}},
                           Wave::Triangle, 0.3f, kHeld, 0.4f));
    t.Define("music", Music());

    // Movement.
    t.Define("step", Footstep());
    t.Define("walkloop", WalkLoop());
    t.Define("whoosh", NoiseBurst(1500, 6000, 0.28f, {0.05f, 0, 1, 0.15f}, 0.3f));
    t.Define("flap", Sweep(Wave::Triangle, 400, 750, 0.08f, kPluck, 0.35f));
    t.Define("speedup", Sweep(Wave::Square, 300, 1200, 0.3f, kSwell, 0.25f));

    // The hunt.
    t.Define(
        "hit",
        NoiseBurst(4000, 300, 0.35f, kHit, 0.55f).With(Sweep(Wave::Saw, 220, 55, 0.35f, kHit)));
    t.Define(
        "ventin",
        Sweep(Wave::Square, 600, 150, 0.25f, kHit, 0.35f).With(NoiseBurst(3000, 400, 0.4f, kHit)));
    // The mirror of "ventin": the same lengths and levels with the start and end pitches swapped,
    // so one falls and the other rises. Keep the two in step when tuning either.
    t.Define(
        "ventout",
        Sweep(Wave::Square, 150, 600, 0.25f, kHit, 0.35f).With(NoiseBurst(400, 3000, 0.4f, kHit)));
    t.Define("doorclose", NoiseBurst(1500, 100, 0.5f, {0.002f, 0.15f, 0, 0.1f}, 0.5f)
                              .With(Sweep(Wave::Sine, 120, 45, 0.5f, {0.002f, 0.2f, 0, 0.1f})));
    t.Define("dooropen", NoiseBurst(600, 2500, 0.6f, kSwell, 0.3f)
                             .With(Sweep(Wave::Triangle, 180, 360, 0.5f, kSwell)));
    t.Define("alarm", Alarm(3));
    t.Define("siren", Siren());
    t.Define("survive", Chord(Wave::Triangle, {Note(3), Note(7), Note(10), Note(15)}, 0.35f, kPluck,
                              0.45f, 0.09f));
    t.Define("eject", Sweep(Wave::Saw, 600, 70, 1.0f, {0.01f, 0, 1, 0.3f}, 0.4f)
                          .With(NoiseBurst(2000, 200, 1.0f, {0.3f, 0, 1, 0.5f})));

    // The arena's weapons.
    t.Define("shing", Sweep(Wave::Saw, 1500, 3000, 0.2f, kPluck, 0.3f)
                          .With(NoiseBurst(8000, 4000, 0.2f, kPluck)));
    // Two clicks, the second 0.15 s after the first and slightly lower and longer.
    t.Define("reload", NoiseBurst(5000, 2000, 0.03f, kTick, 0.4f)
                           .With(NoiseBurst(3000, 1500, 0.04f, kTick), 0.15f));
    t.Define("flame", NoiseBurst(1200, 600, 0.6f, kSwell, 0.35f));
    t.Define("chainsaw",
             Tone(Wave::Saw, 90, 0.6f, kSwell, 0.3f).With(NoiseBurst(2500, 2500, 0.6f, kSwell)));
    t.Define("bang", NoiseBurst(6000, 200, 0.4f, {0.001f, 0.07f, 0, 0.1f}, 0.6f));
    t.Define(
        "kick",
        Sweep(Wave::Sine, 160, 60, 0.15f, kThud, 0.5f).With(NoiseBurst(2000, 300, 0.08f, kThud)));
    t.Define("death", Sweep(Wave::Triangle, 500, 90, 0.6f, {0.005f, 0, 1, 0.2f}, 0.45f));
    t.Define("horn", Chord(Wave::Saw, {Note(0), Note(4), Note(7)}, 0.5f, kHeld, 0.3f));
    t.Define("shield", Chord(Wave::Sine, {Note(10), Note(17), Note(22)}, 0.6f, kSwell, 0.3f));

    // The pet.
    t.Define(
        "chomp",
        NoiseBurst(1800, 500, 0.08f, kThud, 0.4f).With(NoiseBurst(1800, 500, 0.08f, kThud), 0.16f));
    // The fall starts at 0.15 s, when the rise ends, and from the same 700 Hz, so the two parts
    // sound like one bounce.
    t.Define("boing", Sweep(Wave::Sine, 200, 700, 0.15f, kSwell, 0.4f)
                          .With(Sweep(Wave::Sine, 700, 250, 0.2f, kPluck), 0.15f));
    t.Define("flush", NoiseBurst(3000, 400, 1.0f, {0.05f, 0, 1, 0.5f}, 0.35f));
    t.Define("lullaby",
             Chord(Wave::Sine, {Note(-9), Note(-2)}, 1.2f, {0.2f, 0, 1, 0.6f}, 0.3f, 0.3f));
    // Rises to 850 Hz in 0.2 s and falls from that same pitch over the next 0.3 s; moving the
    // offset away from 0.2 opens a gap or an overlap.
    t.Define("meow", Sweep(Wave::Triangle, 500, 850, 0.2f, kSwell, 0.35f)
                         .With(Sweep(Wave::Triangle, 850, 420, 0.3f, {0.01f, 0, 1, 0.15f}), 0.2f));
}

// The games still to come, until each names its own sounds in its folder.
void NameComingSounds(engine::SoundTable& t) {
    // The bot arena's sound sources, by their objects' names.
    t.Name("tick", {"s_timer"});
    t.Name("horn", {"s_startPlaying"});
    t.Name("pop", {"s_createPlayer"});
    t.Name("win", {"s_victory"});
    t.Name("click", {"s_click"});
    t.Name("chime", {"s_rewardWindow"});
    t.Name("walkloop", {"s_steps"});
    t.Name("whoosh", {"s_slide"});
    t.Name("shing", {"s_getSword"});
    t.Name("reload", {"s_gunreload"});
    t.Name("flame", {"s_flame"});
    t.Name("chainsaw", {"s_chainsaw"});
    t.Name("speedup", {"s_speedUp"});
    // The same recipe already serves "s_rewardWindow": several names may share one sound.
    t.Name("chime", {"s_iOther"});
    t.Name("shield", {"s_iShield"});
    t.Name("hit", {"s_kill"});
    t.Name("bang", {"s_shotgun"});
    t.Name("kick", {"s_kickHit"});
    t.Name("death", {"s_death"});

    // The arcade games and the fortune wheel.
    t.Name("flap", {"ring", "tap", "jump"});
    t.Name("lose", {"gameover", "game_over", "lose"});
    t.Name("coin", {"score", "reward", "claim"});
    t.Name("tick", {"wheel_tick", "tick"});
    t.Name("whoosh", {"spin", "wheel_spin"});
}

// Keywords are looked for inside longer names, as the note on "window" below shows. A short word
// can therefore catch names it was not meant for, so check a new one against the names in use.
void NameKeywords(engine::SoundTable& t) {
    t.Keyword("walkloop", {"walkloop", "walking"});
    t.Keyword("step", {"step", "foot"});
    t.Keyword("click", {"click", "button", "tap"});
    t.Keyword("coin", {"coin", "money", "gold", "gem", "cash"});
    // Not "win" alone: it is in "window".
    t.Keyword("win", {"victory", "winner", "complete", "success", "fanfare"});
    t.Keyword("wrong", {"error", "wrong", "fail", "denied"});
    t.Keyword("music", {"music", "background", "theme", "ambient"});
    t.Keyword("hit", {"kill", "hit", "hurt"});
    t.Keyword("death", {"death", "dead", "die"});
    // The word alone does not tell opening from closing, so it leads to the closing sound.
    t.Keyword("doorclose", {"door"});
    t.Keyword("ventin", {"vent"});
    // The word "alarm" leads to the siren here, not to the recipe that is itself called "alarm".
    t.Keyword("siren", {"alarm", "siren", "sabotage"});
    t.Keyword("whoosh", {"spin", "whoosh", "swoosh", "slide"});
    t.Keyword("tick", {"tick", "timer", "clock"});
    t.Keyword("pop", {"pop", "spawn", "appear"});
    t.Keyword("chime", {"reward", "bonus", "prize", "item", "chime"});
    t.Keyword("flap", {"jump", "flap"});
    t.Keyword("lose", {"gameover", "lose", "lost"});
}

}  // namespace

// Builds a new table on each call: first the recipes, then the full names, then the keywords.
engine::SoundTable GameSounds() {
    engine::SoundTable t;
    DefineRecipes(t);
    NameBuildListSounds(t);
    NameComingSounds(t);
    NameKeywords(t);
    return t;
}

}  // namespace app
