#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

/// How loud a layer is over its length: a linear rise to full over `attack` seconds, then an
/// exponential fall towards `sustain` (0..1) with time constant `decay` (0: no fall), and a
/// linear fade to silence over the last `release` seconds, so every layer ends at rest.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.08f;
    float sustain = 0;
    float release = 0.02f;
};

/// One sounding part of a recipe: `wave` going from `from` to `to` Hz over its length (a sweep
/// when they differ, evenly in pitch). For noise, `from` and `to` are the cut-off of its low-pass
/// filter, so a falling cut-off dulls the burst. `start` and `length` are seconds into the sound.
struct SoundLayer {
    Wave wave = Wave::Sine;
    float from = 440;
    float to = 440;
    float start = 0;
    float length = 0.1f;
    float gain = 1;
    Envelope envelope;
};

/// A sound made without assets: layers summed, then scaled so that the loudest sample is
/// `level`. A loop's `length` is its period; layers that run past it wrap to its beginning, so
/// the period joins itself without a seam.
struct SoundRecipe {
    std::vector<SoundLayer> layers;
    float length = 0;  // seconds; 0: where the last layer ends
    bool loop = false;
    float level = 0.5f;

    /// The sound's length in seconds (a loop's period).
    float Length() const;
    /// Adds `other`'s layers, `at` seconds later (its length and level are not taken).
    SoundRecipe& With(const SoundRecipe& other, float at = 0);
};

/// The frequency of a note `semitones` above (or below) the A at 440 Hz.
float Note(float semitones);

/// Builders for the usual shapes.
namespace recipes {

SoundRecipe Tone(Wave wave, float hz, float length, Envelope envelope = {}, float level = 0.5f);
SoundRecipe Sweep(Wave wave, float fromHz, float toHz, float length, Envelope envelope = {},
                  float level = 0.5f);
/// A burst of noise through a low-pass filter whose cut-off goes from `fromHz` to `toHz`.
SoundRecipe NoiseBurst(float fromHz, float toHz, float length, Envelope envelope = {},
                       float level = 0.5f);
/// Notes sounding together; with `spread` each starts that many seconds after the one before
/// (an arpeggio), all lasting `length`.
SoundRecipe Chord(Wave wave, std::initializer_list<float> hz, float length, Envelope envelope = {},
                  float level = 0.5f, float spread = 0);
/// A repeating pattern of `period` seconds.
SoundRecipe Loop(std::vector<SoundLayer> layers, float period, float level = 0.5f);

}  // namespace recipes

}  // namespace engine
