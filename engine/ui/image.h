#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

/// A rectangle drawn in `color`, with a sprite when `sprite` names one. A filled image shows only
/// `fillAmount` of itself (progress bars, cooldown dials); taps hit its whole rectangle.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    /// `fillOrigin` values for each fill method.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin360 { Bottom, Right, Top, Left };

    /// Name of the sprite asset; empty draws a plain rectangle.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1 (not a number reads as 0).
    void SetFillAmount(float amount);

    /// The part of `rect` a horizontal or vertical fill shows, from its origin; the whole `rect`
    /// for other types and methods (a radial fill is cut by the draw pass).
    Rect FilledRect(const Rect& rect) const;

private:
    float fillAmount_ = 1;
};

}  // namespace engine
