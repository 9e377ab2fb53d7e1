#pragma once

#include <vector>

#include "engine/base/math.h"

namespace engine {

/// A colour key of a `Gradient`: `color` at `time` (0..1).
struct GradientColorKey {
    Color color;
    float time = 0;
};

/// Colours over 0..1, blended linearly between keys. Before the first key it reads the first
/// colour, after the last the last; without keys it reads white. Keys are given in rising time.
class Gradient {
public:
    Gradient() = default;
    explicit Gradient(std::vector<GradientColorKey> keys) : colorKeys(std::move(keys)) {}

    std::vector<GradientColorKey> colorKeys;

    /// The colour at `time`, which is clamped to 0..1 (not a number reads as 0).
    Color Evaluate(float time) const;
};

}  // namespace engine
