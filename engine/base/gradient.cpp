/*
 * Samples a colour gradient by scanning its keys for the first one at or after the clamped time
 * and blending from the key before it.
 */
#include "engine/base/gradient.h"

#include <cmath>

namespace engine {

Color Gradient::Evaluate(float time) const {
    if (colorKeys.empty()) return Color::white();
    // Clamp01 lets not-a-number through, so it is replaced first.
    const float t = std::isnan(time) ? 0.0f : Mathf::Clamp01(time);
    if (t <= colorKeys.front().time) return colorKeys.front().color;
    for (std::size_t i = 1; i < colorKeys.size(); ++i) {
        const GradientColorKey& a = colorKeys[i - 1];
        const GradientColorKey& b = colorKeys[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            // Keys at 0.2 and 0.6 with t = 0.3 blend by 0.1 / 0.4 = 0.25.
            return span > 0 ? Color::Lerp(a.color, b.color, (t - a.time) / span) : b.color;
        }
    }
    return colorKeys.back().color;
}

}  // namespace engine
