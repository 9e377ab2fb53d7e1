#pragma once

#include <cstdint>

#include "engine/base/math.h"

namespace engine {

/// The engine's one random generator (process-wide, seedable so runs repeat). Integer ranges
/// exclude the maximum; float ranges include both ends.
class Random {
public:
    static void InitState(std::uint64_t seed);
    /// In [min, max); returns min when max <= min.
    static int Range(int min, int max);
    /// In [min, max], both ends included.
    static float Range(float min, float max);
    /// In [0, 1], both ends included.
    static float value();
    static Vector2 insideUnitCircle();
    static std::uint32_t NextUInt();
};

}  // namespace engine
