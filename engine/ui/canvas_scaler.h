#pragma once

#include "engine/base/math.h"
#include "engine/object/component.h"

namespace engine {

/// Sets how many pixels one unit of its canvas covers, so a layout made for one screen holds on
/// any other. Read on every layout; changing a field takes effect at once. Only a scaler on a
/// root canvas counts.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    /// ConstantPixelSize: the fixed factor.
    float scaleFactor = 1;
    /// ScaleWithScreenSize: the screen size the layout was designed for.
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 follows the width, 1 the height, values between blend them on a log scale.
    float matchWidthOrHeight = 0;
    /// ConstantPhysicalSize: the density at which one unit is one pixel, and the density assumed
    /// when the screen reports none.
    float referenceDpi = 96;
    float fallbackScreenDpi = 96;

    /// The factor for a screen of `screenSize` pixels at `dpi`. Always positive.
    float ComputeScaleFactor(Vector2 screenSize, float dpi) const;
};

}  // namespace engine
