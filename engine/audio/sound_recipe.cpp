/*
 * Builds sound descriptions as plain data, without making any samples. The builders fill in layers
 * and a level, `With` merges the layers of one sound into another, and `Length` works out how many
 * seconds the result spans.
 */
#include "engine/audio/sound_recipe.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A set `length` wins even over layers that end later. Otherwise, layers of 0.1 s at 0 and 0.3 s
// at 0.2 give 0.5, and no layers give 0.
float SoundRecipe::Length() const {
    if (length > 0) return length;
    float end = 0;
    for (const SoundLayer& l : layers) end = std::max(end, l.start + l.length);
    return end;
}

SoundRecipe& SoundRecipe::With(const SoundRecipe& other, float at) {
    // Each layer is copied, so the shift leaves `other` unchanged.
    for (SoundLayer l : other.layers) {
        l.start += at;
        layers.push_back(l);
    }
    return *this;
}

float Note(float semitones) {
    return 440.0f * std::pow(2.0f, semitones / 12.0f);
}

namespace recipes {

namespace {

SoundRecipe One(SoundLayer layer, float level) {
    SoundRecipe r;
    r.layers.push_back(layer);
    r.level = level;
    return r;
}

}  // namespace

SoundRecipe Tone(Wave wave, float hz, float length, Envelope envelope, float level) {
    return One({wave, hz, hz, 0, length, 1, envelope}, level);
}

SoundRecipe Sweep(Wave wave, float fromHz, float toHz, float length, Envelope envelope,
                  float level) {
    return One({wave, fromHz, toHz, 0, length, 1, envelope}, level);
}

SoundRecipe NoiseBurst(float fromHz, float toHz, float length, Envelope envelope, float level) {
    return One({Wave::Noise, fromHz, toHz, 0, length, 1, envelope}, level);
}

SoundRecipe Chord(Wave wave, std::initializer_list<float> hz, float length, Envelope envelope,
                  float level, float spread) {
    SoundRecipe r;
    r.level = level;
    float start = 0;
    for (float f : hz) {
        r.layers.push_back({wave, f, f, start, length, 1, envelope});
        // With a spread of 0.1, three notes start at 0, 0.1 and 0.2.
        start += spread;
    }
    return r;
}

SoundRecipe Loop(std::vector<SoundLayer> layers, float period, float level) {
    SoundRecipe r;
    r.layers = std::move(layers);
    // Set explicitly so that `Length` returns the period even when a layer rings past it.
    r.length = period;
    r.loop = true;
    r.level = level;
    return r;
}

}  // namespace recipes

}  // namespace engine
