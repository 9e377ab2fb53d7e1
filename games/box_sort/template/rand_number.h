#pragma once

#include <optional>
#include <random>

namespace game_template {

/// The template's one shared random source, made on first use from the local clock (tests set
/// the clock to make it repeat).
class RandNumber {
public:
    /// A new generator seeded with the low 32 bits of the local time's tick count.
    static void ResetRandom();
    /// In [inclusiveMin, exclusiveMax); inclusiveMin when the range is empty.
    static int Random(int inclusiveMin, int exclusiveMax);
    /// inclusiveMin + a draw in [0, 1) x (inclusiveMax - inclusiveMin).
    static float Random(float inclusiveMin, float inclusiveMax);
    /// A draw in [0, 1), rounded to single precision.
    static float Random01();

private:
    static double NextDouble();
    static inline std::optional<std::mt19937> _rand;
};

}  // namespace game_template
