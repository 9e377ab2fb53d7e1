/*
 * Turns a recipe into samples. `Render` sizes the buffer from the recipe's length, lets `AddLayer`
 * mix each layer into it, and scales the finished sum to the wanted level. For each sample,
 * `AddLayer` takes the pitch or cut-off from `Frequency`, a wave value from `Oscillator` or the
 * filtered noise, and the gain from `Loudness`. All state is local to the call, so equal arguments
 * repeat the same sound.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A small generator of its own: the game's random sequence must not depend on what was heard.
struct Noise {
    // Must not be zero: the shifts and xors would then yield zero forever.
    std::uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// `phase` counts cycles and must lie in 0..1, as the shapes other than the sine do not repeat
// outside it. The triangle starts at 1 and reaches -1 at 0.5.
double Oscillator(Wave wave, double phase) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            return 4 * std::fabs(phase - 0.5) - 1;
        case Wave::Square:
            return phase < 0.5 ? 1 : -1;
        case Wave::Saw:
            return 2 * phase - 1;
        case Wave::Noise:
            break;
    }
    return 0;
}

double Loudness(const Envelope& e, double t, double length) {
    double level = 1;
    if (e.attack > 0 && t < e.attack) {
        level = t / e.attack;
    } else if (e.decay > 0) {
        // The fall is timed from the end of the attack: with decay 0.08 and sustain 0, the level
        // is about 0.37 after 0.08 s.
        double since = t - std::max(0.0f, e.attack);
        level = e.sustain + (1 - e.sustain) * std::exp(-since / e.decay);
    }
    double left = length - t;
    if (e.release > 0 && left < e.release) level *= std::max(0.0, left / e.release);
    return level;
}

// The layer's frequency (or cut-off) `t` seconds in: even steps of pitch from `from` to `to`.
double Frequency(const SoundLayer& l, double t) {
    if (l.from == l.to || l.length <= 0) return l.from;
    double u = t / l.length;
    // Equal ratios in equal times: from 440 to 880 Hz, the halfway point is about 622 Hz. A ratio
    // needs both ends above zero, so other pairs go in a straight line.
    if (l.from > 0 && l.to > 0) return l.from * std::pow(l.to / l.from, u);
    return l.from + (l.to - l.from) * u;
}

void AddLayer(const SoundLayer& layer, std::vector<float>& out, int rate, bool wrap,
              std::uint32_t seed) {
    const auto total = static_cast<long long>(out.size());
    if (total == 0 || layer.length <= 0 || layer.gain == 0) return;
    const auto first = std::llround(static_cast<double>(layer.start) * rate);
    const auto count = std::llround(static_cast<double>(layer.length) * rate);
    Noise noise{seed ? seed : 1u};
    double phase = 0;
    double filtered = 0;
    for (long long i = 0; i < count; ++i) {
        long long at = first + i;
        // The second modulo brings negative positions into range: with 100 samples, -3 becomes 97
        // and 103 becomes 3.
        if (wrap) at = ((at % total) + total) % total;
        if (at < 0) continue;
        if (at >= total) break;
        const double t = static_cast<double>(i) / rate;
        const double f = Frequency(layer, t);
        double v;
        if (layer.wave == Wave::Noise) {
            // Share of the gap to the new noise value closed per sample; a lower cut-off gives a
            // smaller share and a duller sound.
            const double a = 1 - std::exp(-kTwoPi * std::max(1.0, f) / rate);
            filtered += a * (noise.Next() - filtered);
            v = filtered;
        } else {
            v = Oscillator(layer.wave, phase);
            // Summing the steps keeps the wave continuous while the pitch changes.
            phase += f / rate;
            phase -= std::floor(phase);
        }
        out[static_cast<std::size_t>(at)] +=
            static_cast<float>(v * layer.gain * Loudness(layer.envelope, t, layer.length));
    }
}

}  // namespace

std::vector<float> Render(const SoundRecipe& recipe, int sampleRate, std::uint32_t seed) {
    const auto samples = std::llround(static_cast<double>(recipe.Length()) * sampleRate);
    std::vector<float> out(static_cast<std::size_t>(std::max(0LL, samples)), 0.0f);
    std::uint32_t layerSeed = seed;
    for (const SoundLayer& layer : recipe.layers) {
        // Gives each layer its own seed, so that noise layers do not simply repeat one another.
        layerSeed = layerSeed * 1664525u + 1013904223u;
        AddLayer(layer, out, sampleRate, recipe.loop, layerSeed);
    }
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    // An all-zero buffer is left alone, which avoids dividing by zero.
    if (peak > 0) {
        const float scale = recipe.level / peak;
        for (float& v : out) v *= scale;
    }
    return out;
}

}  // namespace engine
