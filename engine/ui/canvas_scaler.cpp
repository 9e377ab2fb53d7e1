/*
 * Computes the pixels per canvas unit from a fixed factor, from the screen's size against a
 * reference, or from its density. The result depends only on the fields and arguments, and one
 * check at the end covers every mode.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Keeps divisors and logarithm inputs above zero, and is also the lowest factor returned.
constexpr float kSmallest = 1e-4f;

}  // namespace

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize, float dpi) const {
    float factor = 1;
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            factor = scaleFactor;
            break;
        case ScaleMode::ScaleWithScreenSize: {
            float w = screenSize.x / std::max(referenceResolution.x, kSmallest);
            float h = screenSize.y / std::max(referenceResolution.y, kSmallest);
            switch (screenMatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    // Blending the logarithms keeps a half match fair to both axes: a screen
                    // twice as wide and half as high keeps the scale at 1.
                    float t = Mathf::Clamp01(matchWidthOrHeight);
                    // A 1600x600 screen against 800x600 gives w 2 and h 1, so logarithms 1 and 0.
                    // A half match blends them to 0.5, a factor of about 1.41.
                    float logScale = Mathf::Lerp(std::log2(std::max(w, kSmallest)),
                                                 std::log2(std::max(h, kSmallest)), t);
                    factor = std::exp2(logScale);
                    break;
                }
                case ScreenMatchMode::Expand:
                    // The smaller ratio keeps the whole reference area on screen: ratios 2 and 1
                    // give 1. Shrink would take 2 and leave 800x300 units.
                    factor = std::min(w, h);
                    break;
                case ScreenMatchMode::Shrink:
                    factor = std::max(w, h);
                    break;
            }
            break;
        }
        case ScaleMode::ConstantPhysicalSize: {
            float screenDpi = dpi > 0 ? dpi : fallbackScreenDpi;
            factor = screenDpi / std::max(referenceDpi, kSmallest);
            break;
        }
    }
    // Infinite and NaN factors end up at the floor too, as do zero and negative ones.
    return std::isfinite(factor) && factor > kSmallest ? factor : kSmallest;
}

}  // namespace engine
